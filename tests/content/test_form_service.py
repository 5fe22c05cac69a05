#!/usr/bin/env python3
"""The form-service stand-in, run as its own process on a free port."""

import base64
import http.client
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

REPO = os.environ.get("MURRIN_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
SERVICE = os.path.join(REPO, "tools", "form_service.py")
DEV = ("murrin-dev-key", "murrin-dev-secret")


def basic(user, secret):
    return "Basic " + base64.b64encode(("%s:%s" % (user, secret)).encode()).decode()


class Service:
    def __init__(self, records, *args, env=None):
        self.log_path = records + ".log"
        e = dict(os.environ)
        e.pop("MURRIN_FORM_CREDENTIAL", None)
        e.update(env or {})
        with open(self.log_path, "w") as log:
            self.proc = subprocess.Popen([sys.executable, SERVICE, "--port", "0", "--records", records]
                                         + list(args), stderr=log, stdout=subprocess.DEVNULL, env=e)
        self.port = None
        deadline = time.time() + 10
        while time.time() < deadline and self.port is None:
            m = re.search(r"http://127\.0\.0\.1:(\d+)/", self.log_text())
            if m:
                self.port = int(m.group(1))
            else:
                time.sleep(0.05)
        if self.port is None:
            self.stop()
            raise RuntimeError("form service did not start")

    def request(self, method, path, body=None, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request(method, path, body=body, headers=headers or {})
        resp = conn.getresponse()
        data = resp.read()
        conn.close()
        return resp.status, (json.loads(data) if data else None), resp

    def post(self, body, auth=basic(*DEV), path="/api/v1/forms/dlrec1"):
        headers = {"Content-Type": "application/json"}
        if auth:
            headers["Authorization"] = auth
        if isinstance(body, (dict, list)):
            body = json.dumps(body)
        return self.request("POST", path, body, headers)

    def log_text(self):
        with open(self.log_path) as f:
            return f.read()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class FormServiceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.records = os.path.join(self.dir.name, "records.jsonl")

    def tearDown(self):
        self.dir.cleanup()

    def lines(self):
        if not os.path.exists(self.records):
            return []
        with open(self.records, encoding="utf-8") as f:
            return [json.loads(l) for l in f]

    def test_refused_posts_store_nothing(self):
        s = Service(self.records)
        try:
            cases = [
                ("no credential", {"a": 1}, None, 401),
                ("wrong secret", {"a": 1}, basic("murrin-dev-key", "guess"), 401),
                ("wrong user", {"a": 1}, basic("someone", "murrin-dev-secret"), 401),
                ("not base64", {"a": 1}, "Basic !!!", 401),
                ("other scheme", {"a": 1}, "Bearer abc", 401),
                ("not JSON", "field_1=2", basic(*DEV), 400),
                ("JSON but not an object", "[1, 2]", basic(*DEV), 400),
                ("empty body", "", basic(*DEV), 400),
                ("broken UTF-8", b"{\"a\": \"\xff\"}", basic(*DEV), 400),
            ]
            for name, body, auth, code in cases:
                with self.subTest(name):
                    status, answer, resp = s.post(body, auth)
                    self.assertEqual(status, code)
                    self.assertEqual(answer["status"], "error")
                    if code == 401:
                        self.assertIn("Basic", resp.getheader("WWW-Authenticate", ""))
            status, _, _ = s.post({"a": 1}, path="/api/v1/other/dlrec1")
            self.assertEqual(status, 404)
            status, _, _ = s.post({"a": 1}, path="/api/v1/forms/../x")
            self.assertEqual(status, 404)
        finally:
            s.stop()
        self.assertEqual(self.lines(), [])

    def test_accepted_posts_are_kept_one_line_each(self):
        s = Service(self.records)
        try:
            first = {"field_1": "2019-05-01 10:00:00", "field_2": "huawei", "field_3": "设备"}
            status, answer, resp = s.post(first)
            self.assertEqual((status, answer), (200, {"status": "success", "id": 1}))
            self.assertIn("application/json", resp.getheader("Content-Type"))
            status, answer, _ = s.post({"n": 2}, path="/api/v1/forms/other_form")
            self.assertEqual((status, answer["id"]), (200, 2))
            s.post("not json")          # refused in between: nothing lost, nothing added
        finally:
            s.stop()
        recs = self.lines()
        self.assertEqual([r["id"] for r in recs], [1, 2])
        self.assertEqual(recs[0]["data"], first)
        self.assertEqual([r["form"] for r in recs], ["dlrec1", "other_form"])
        # a restart keeps the file and goes on counting
        s = Service(self.records)
        try:
            status, answer, _ = s.post({"n": 3})
            self.assertEqual(answer["id"], 3)
        finally:
            s.stop()
        self.assertEqual([r["id"] for r in self.lines()], [1, 2, 3])

    def test_credential_options_and_log(self):
        for args, env, good in [
            (["--user", "u1", "--secret", "s3cret-value"], None, ("u1", "s3cret-value")),
            (["--credential", base64.b64encode(b"u2:another-s3cret").decode()], None, ("u2", "another-s3cret")),
            ([], {"MURRIN_FORM_CREDENTIAL": base64.b64encode(b"u3:env-s3cret").decode()}, ("u3", "env-s3cret")),
        ]:
            with self.subTest(args=args, env=env):
                s = Service(self.records, *args, env=env)
                try:
                    self.assertEqual(s.post({"a": 1}, basic(*good))[0], 200)
                    self.assertEqual(s.post({"a": 1}, basic(*DEV))[0], 401)
                finally:
                    s.stop()
                log = s.log_text()
                self.assertNotIn(good[1], log)
                self.assertNotIn(basic(*good).split()[1], log)

    def test_health_and_methods(self):
        s = Service(self.records)
        try:
            self.assertEqual(s.request("GET", "/healthz")[0], 200)
            self.assertEqual(s.request("GET", "/api/v1/forms/dlrec1")[0], 404)
            self.assertEqual(s.request("PUT", "/api/v1/forms/dlrec1", "{}", {"Authorization": basic(*DEV)})[0], 405)
            big = "{\"a\": \"" + "x" * (2 << 20) + "\"}"
            self.assertEqual(s.post(big)[0], 413)
        finally:
            s.stop()
        self.assertEqual(self.lines(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
