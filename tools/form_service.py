#!/usr/bin/env python3
"""Local stand-in for the hosted form-collection service.

    POST /api/v1/forms/<form id>   body: a JSON object, HTTP Basic authorization
      200 {"status": "success", "id": N}   the record is appended to the records file
      400 the body is not a JSON object     401 missing or wrong credential
      404 unknown path                      413 body too large
    GET /healthz                   200 {"status": "ok"} (no credential; for readiness checks)

Each accepted post becomes one JSON line in the records file:
    {"id": N, "form": "<form id>", "received": "<UTC time>", "data": <the body>}

The credential is taken, first match wins, from --user/--secret, --credential
(base64 of "user:secret"), the environment variable MURRIN_FORM_CREDENTIAL (the
same base64 form; keeps it out of the process list), or the development default.
It is never written to the log.

Python standard library only.
"""

import argparse
import base64
import binascii
import hmac
import json
import os
import re
import signal
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DEV_CREDENTIAL = base64.b64encode(b"murrin-dev-key:murrin-dev-secret").decode("ascii")
FORM_PATH = re.compile(r"^/api/v1/forms/([A-Za-z0-9_-]{1,64})/?$")
MAX_BODY = 1 << 20


def default_run_dir():
    return os.environ.get("MURRIN_RUN_DIR") or "/tmp/murrin-run"


class Records:
    """Append-only JSON-lines file; ids continue from what the file already holds."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.last_id = 0
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    try:
                        self.last_id = max(self.last_id, int(json.loads(line).get("id", 0)))
                    except (ValueError, AttributeError, TypeError):
                        continue

    def append(self, form_id, data):
        with self.lock:
            rid = self.last_id + 1
            record = {"id": rid, "form": form_id,
                      "received": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()), "data": data}
            line = json.dumps(record, ensure_ascii=False, separators=(",", ":")) + "\n"
            with open(self.path, "a", encoding="utf-8") as f:
                f.write(line)
                f.flush()
                os.fsync(f.fileno())
            self.last_id = rid
            return rid


class Handler(BaseHTTPRequestHandler):
    server_version = "MurrinFormService/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        # request line and status only; headers (and so the credential) are never logged
        sys.stderr.write("%s - %s\n" % (self.address_string(), fmt % args))

    def _answer(self, code, body, extra=None):
        data = json.dumps(body, ensure_ascii=False).encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def _authorised(self):
        header = self.headers.get("Authorization", "")
        scheme, _, value = header.partition(" ")
        if scheme.lower() != "basic" or not value:
            return False
        try:
            given = base64.b64decode(value.strip(), validate=True)
        except (binascii.Error, ValueError):
            return False
        return hmac.compare_digest(given, self.server.credential)

    def do_GET(self):
        if self.path.split("?")[0] == "/healthz":
            self._answer(200, {"status": "ok"})
        else:
            self._answer(404, {"status": "error", "message": "not found"})

    def do_POST(self):
        m = FORM_PATH.match(self.path.split("?")[0])
        length = self.headers.get("Content-Length")
        try:
            length = int(length) if length is not None else 0
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            self.close_connection = True
            if MAX_BODY < length <= 8 * MAX_BODY:
                # read what was sent so that the client sees the answer, not a reset
                left = length
                while left > 0:
                    chunk = self.rfile.read(min(left, 65536))
                    if not chunk:
                        break
                    left -= len(chunk)
            self._answer(413 if length > MAX_BODY else 400,
                         {"status": "error", "message": "bad or too large body"})
            return
        body = self.rfile.read(length) if length else b""
        if not m:
            self._answer(404, {"status": "error", "message": "not found"})
            return
        if not self._authorised():
            self._answer(401, {"status": "error", "message": "unauthorized"},
                         {"WWW-Authenticate": 'Basic realm="forms"'})
            return
        try:
            data = json.loads(body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            data = None
        if not isinstance(data, dict):
            self._answer(400, {"status": "error", "message": "the body must be a JSON object"})
            return
        rid = self.server.records.append(m.group(1), data)
        self._answer(200, {"status": "success", "id": rid})

    def _not_allowed(self):
        self._answer(405, {"status": "error", "message": "method not allowed"}, {"Allow": "GET, POST"})

    do_PUT = do_DELETE = do_PATCH = _not_allowed


def credential_bytes(args):
    if args.user is not None or args.secret is not None:
        if not args.user or args.secret is None:
            raise SystemExit("--user and --secret go together")
        return ("%s:%s" % (args.user, args.secret)).encode("utf-8")
    encoded = args.credential or os.environ.get("MURRIN_FORM_CREDENTIAL") or DEV_CREDENTIAL
    try:
        raw = base64.b64decode(encoded.strip(), validate=True)
    except (binascii.Error, ValueError):
        raise SystemExit("the credential must be base64 of user:secret")
    if b":" not in raw:
        raise SystemExit("the credential must be base64 of user:secret")
    return raw


def main(argv=None):
    ap = argparse.ArgumentParser(description="Local stand-in for the form service")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8632)
    ap.add_argument("--user")
    ap.add_argument("--secret")
    ap.add_argument("--credential", help="base64 of user:secret")
    ap.add_argument("--records", help="JSON-lines file of accepted posts (default: in the run dir)")
    ap.add_argument("--pid-file")
    args = ap.parse_args(argv)

    server = ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    server.credential = credential_bytes(args)
    server.records = Records(args.records or os.path.join(default_run_dir(), "form-records.jsonl"))
    if args.pid_file:
        with open(args.pid_file, "w") as f:
            f.write("%d\n" % os.getpid())
    def stop(*_):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    sys.stderr.write("form service on http://%s:%d/, records in %s\n"
                     % (args.host, server.server_address[1], server.records.path))
    sys.stderr.flush()
    try:
        server.serve_forever()
    except (KeyboardInterrupt, SystemExit):
        pass
    finally:
        server.server_close()
        if args.pid_file:
            try:
                os.remove(args.pid_file)
            except OSError:
                pass


if __name__ == "__main__":
    main()
