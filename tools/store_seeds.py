#!/usr/bin/env python3
"""Seed values for the stored-value fuzzer: every value found in the settings stores that test
runs left in the build trees (real chart lists, lesson state, takes), plus a few written here in
the store's own encoding (CBOR), so a fresh checkout has seeds too.

    store_seeds.py <project root> <corpus dir>
"""
import glob
import os
import sqlite3
import struct
import sys


def cbor(value):
    """The CBOR form of a plain Python value, as QCborValue writes the app's values."""
    def head(major, n):
        if n < 24:
            return bytes([major << 5 | n])
        for size, code in ((1, 24), (2, 25), (4, 26), (8, 27)):
            if n < 1 << (8 * size):
                return bytes([major << 5 | code]) + n.to_bytes(size, "big")
        raise ValueError(n)
    if value is None:
        return b"\xf6"
    if value is True:
        return b"\xf5"
    if value is False:
        return b"\xf4"
    if isinstance(value, int):
        return head(0, value) if value >= 0 else head(1, -1 - value)
    if isinstance(value, float):
        return b"\xfb" + struct.pack(">d", value)
    if isinstance(value, bytes):
        return head(2, len(value)) + value
    if isinstance(value, str):
        data = value.encode()
        return head(3, len(data)) + data
    if isinstance(value, list):
        return head(4, len(value)) + b"".join(cbor(v) for v in value)
    if isinstance(value, dict):
        return head(5, len(value)) + b"".join(cbor(k) + cbor(v) for k, v in value.items())
    raise TypeError(value)


def written_here():
    row = {"fSource": "Asset/PngList/01.png", "frist": "01", "fristNum": 1, "fristAlpha": 0.3,
           "fristClass": 599, "fristVideo": "A.flv"}
    special = {"fSource": "Asset/PngList/video.png", "fristNum": 27, "describe": "123",
               "videoUrl": "1702/ABC.flv", "fristAlpha": 1.0}
    picture = {"picture": "file:///x/Murrin/599/image0", "video": "A.flv", "key": "Aa"}
    line = {"mp3": "file:///x/Murrin/599/mp30_3", "eSub": "A", "cSub": "A\n字母\n/eɪ/"}
    take = struct.pack(">8f", 0.0, 0.5, -0.5, 1.0, -1.0, 0.25, 0.0, 0.1)
    return [[row, special], [picture], [[line, line], []], ["a", "b"], 3, "finish", True, "",
            {"id": "01", "studyNum": "599"}, take, {"recordByte": take, "times": 8}, "2019-3-7 9:5:3"]


def main():
    root, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    n = 0
    for value in written_here():
        with open(os.path.join(out, "written-%02d" % n), "wb") as f:
            f.write(cbor(value))
        n += 1
    for path in glob.glob(os.path.join(root, "build*", "testdata", "*", "data", "**", "*.sqlite"),
                          recursive=True):
        try:
            rows = sqlite3.connect("file:%s?mode=ro" % path, uri=True).execute("SELECT value FROM kv")
            for (blob,) in rows:
                if blob is not None and len(blob) <= 262144:
                    with open(os.path.join(out, "stored-%05d" % n), "wb") as f:
                        f.write(blob)
                    n += 1
        except sqlite3.Error:
            continue
    print("%d seeds in %s" % (n, out))


if __name__ == "__main__":
    main()
