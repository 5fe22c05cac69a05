#!/usr/bin/env python3
"""The local content server as the app meets it: plain GETs on 127.0.0.1:8631,
keep-alive, the right media types, nothing but GET."""

import http.client
import os
import unittest

REPO = os.environ.get("MURRIN_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
PORT = int(os.environ.get("MURRIN_CONTENT_PORT", "8631"))
FORM_PORT = int(os.environ.get("MURRIN_FORM_PORT", "8632"))

FILES = [
    ("murrin/json/599.json", "application/json"),
    ("murrin/json/624.json", "application/json"),
    ("murrin/news/myAndroidMurrin32.xml", "application/xml"),
    ("murrin/01/images/p0.png", "image/png"),
    ("murrin/26/sounds/s2_2.mp3", "audio/mpeg"),
    ("murrin/ABC.flv", "video/x-flv"),
]


class ContentServerTest(unittest.TestCase):
    def setUp(self):
        self.conn = http.client.HTTPConnection("127.0.0.1", PORT, timeout=10)

    def tearDown(self):
        self.conn.close()

    def get(self, path, method="GET", body=None):
        self.conn.request(method, "/" + path, body=body)
        resp = self.conn.getresponse()
        return resp, resp.read()

    def test_files_on_one_connection(self):
        for path, mime in FILES:
            with self.subTest(path):
                resp, body = self.get(path)
                self.assertEqual(resp.status, 200)
                self.assertEqual(resp.getheader("Content-Type").split(";")[0], mime)
                with open(os.path.join(REPO, "content", path), "rb") as f:
                    self.assertEqual(body, f.read())
                self.assertEqual(int(resp.getheader("Content-Length")), len(body))
                self.assertNotEqual((resp.getheader("Connection") or "").lower(), "close")

    def test_only_plain_gets(self):
        resp, _ = self.get("murrin/json/599.json", "POST", b"{}")
        self.assertIn(resp.status, (403, 405))
        self.conn.close()
        resp, _ = self.get("murrin/json/598.json")
        self.assertEqual(resp.status, 404)
        resp, _ = self.get("murrin/")
        self.assertIn(resp.status, (403, 404))

    def test_form_stand_in_is_up(self):
        c = http.client.HTTPConnection("127.0.0.1", FORM_PORT, timeout=10)
        c.request("GET", "/healthz")
        self.assertEqual(c.getresponse().status, 200)
        c.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
