#!/usr/bin/env python3
"""The content checker finds what is wrong: each case damages a copy of the tree
in one way and expects the checker to fail with a message that names it."""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.environ.get("MURRIN_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
CHECKER = os.path.join(REPO, "tools", "check_content.py")


def edit_json(path, change):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    change(doc)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)


def edit_text(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    assert old in text, (path, old)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, 1))


def short_mp3(path):
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.1", "sine", "440"], check=True)
    subprocess.run(["lame", "--quiet", wav, path], check=True)
    os.remove(wav)


def small_png(path):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=640x480", "-frames:v", "1",
                    path], check=True)


def late_start(path, seconds=0.1):
    """The same sound with silence before it."""
    wav = path + ".wav"
    subprocess.run(["sox", path, wav, "pad", str(seconds), "0"], check=True)
    subprocess.run(["lame", "--quiet", "-b", "64", wav, path], check=True)
    os.remove(wav)


def truncate(path, keep=0.3):
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        f.truncate(int(size * keep))


def flip_middle(path, count=64):
    """The same file with bytes in its middle spoilt: its structure reads, its data does not decode."""
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        middle = len(data) // 2
        data[middle:middle + count] = bytes(b ^ 0xFF for b in data[middle:middle + count])
        f.seek(0)
        f.write(data)


def remux_plain(path):
    """The same streams in a file without the keyframe index."""
    plain = path + ".plain.flv"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-c", "copy", plain], check=True)
    os.replace(plain, path)


def remux(path, *args):
    """The same file through ffmpeg without re-encoding, with extra arguments."""
    out = path + ".new.flv"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path] + list(args) + ["-flvflags", "add_keyframe_index", out],
                   check=True)
    os.replace(out, path)


def late_sound(path, seconds=0.08):
    """The same pictures, the sound a little later."""
    remux(path, "-itsoffset", str(seconds), "-i", path, "-map", "0:v", "-map", "1:a", "-c", "copy")


def old_format(path):
    """Made again as the first videos were: flv1 and mp3, 15 frames a second, 480 pixels wide."""
    remux(path, "-vf", "scale=480:360,fps=15", "-c:v", "flv", "-q:v", "5", "-c:a", "libmp3lame", "-ar", "22050",
          "-b:a", "48k")


def swap_picture(root, letter, other):
    shutil.copy(os.path.join(root, "assets", "Asset", "ABC", other + ".png"),
                os.path.join(root, "assets", "Asset", "ABC", letter + ".png"))


def junk(path, megabytes):
    with open(path, "wb") as f:
        f.write(b"\0" * (megabytes * 1024 * 1024))


def several(*damages):
    return lambda root: [d(root) for d in damages]


def decoded(*paths):
    """Checker arguments: the decoders run on these files (paths under the root) only."""
    return [a for p in paths for a in ("--decode", p)]


L = lambda root, *p: os.path.join(root, "content", "murrin", *p)
A = lambda root, *p: os.path.join(root, "assets", *p)
PICTURES_07 = ["content/murrin/07/images/p%d.png" % k for k in range(4)]

# (name, damage, words a FAIL line must hold (or a list of such, one line each), extra checker
# arguments[, files no FAIL line may name]); most cases read the files' structure only (--quick);
# those whose damage only a decoder finds decode the files they damage, the rest of the tree is read
# for its structure
CASES = [
    ("missing line sound", lambda r: os.remove(L(r, "03", "sounds", "s1_2.mp3")),
     ["missing file", "03/sounds/s1_2.mp3"], ["--no-regenerate", "--quick"]),
    ("sound too short", lambda r: short_mp3(L(r, "05", "sounds", "s0_1.mp3")),
     ["05/sounds/s0_1.mp3", "less than 0.3 s"], ["--no-regenerate", "--quick"]),
    ("picture of the wrong size", lambda r: small_png(L(r, "07", "images", "p2.png")),
     ["07/images/p2.png", "640x480"], ["--no-regenerate", "--quick"]),
    ("broken lesson chain", lambda r: edit_json(L(r, "json", "610.json"),
                                                lambda d: d["content"].update(nextLessonId=612)),
     ["lesson 610", "nextLessonId"], ["--no-regenerate", "--quick"]),
    ("a lesson before the first", lambda r: edit_json(L(r, "json", "599.json"),
                                                      lambda d: d["content"].update(previousLessonId=598)),
     ["lesson 599", "previousLessonId"], ["--no-regenerate", "--quick"]),
    ("status not success", lambda r: edit_json(L(r, "json", "601.json"), lambda d: d.update(status="fail")),
     ["lesson 601", "success"], ["--no-regenerate", "--quick"]),
    ("line without Chinese subtitle", lambda r: edit_json(
        L(r, "json", "602.json"),
        lambda d: d["content"]["slides"][1]["dialogLines"][0]["dialogLineSubtitles"].pop(1)),
     ["lesson 602 slide 1 line 0", "language 2"], ["--no-regenerate", "--quick"]),
    ("lesson missing", lambda r: os.remove(L(r, "json", "624.json")),
     ["missing murrin/json/624.json"], ["--no-regenerate", "--quick"]),
    ("chart rows regrouped", lambda r: edit_text(
        A(r, "XML", "PngArray.xml"),
        ' sSource="Asset/PngList/07.png" sVideo="G.flv"/>\n  <!-- H -->\n  <assets fSource="Asset/PngList/08.png" fVideo="H.flv"/>',
        '/>\n  <!-- G H -->\n  <assets fSource="Asset/PngList/07.png" fVideo="G.flv" sSource="Asset/PngList/08.png" sVideo="H.flv"/>'),
     ["PngArray.xml: rows"], ["--no-regenerate", "--quick"]),
    ("class video disagrees", lambda r: edit_text(A(r, "XML", "classAddition.xml"), "<video>C.flv</video>",
                                                  "<video>K.flv</video>"),
     ["classAddition.xml entry 3", "C.flv"], ["--no-regenerate", "--quick"]),
    ("packaged letter sound missing", lambda r: os.remove(A(r, "Asset", "Music", "Q.mp3")),
     ["Asset/Music/Q.mp3"], ["--no-regenerate", "--quick"]),
    ("damaged video", lambda r: truncate(A(r, "Asset", "Video", "M.flv"), 0.4),
     ["Asset/Video/M.flv"], ["--no-regenerate"] + decoded("assets/Asset/Video/M.flv")),
    ("video data that does not decode", lambda r: flip_middle(A(r, "Asset", "Video", "N.flv")),
     ["Asset/Video/N.flv", "does not decode"], ["--no-regenerate"] + decoded("assets/Asset/Video/N.flv")),
    # decoded among others that do decode: the message names the one that does not
    ("a picture that does not decode", lambda r: flip_middle(L(r, "07", "images", "p1.png")),
     ["07/images/p1.png", "does not decode"], ["--no-regenerate"] + decoded(*PICTURES_07),
     [p for p in PICTURES_07 if not p.endswith("p1.png")]),
    ("video without a keyframe index", lambda r: remux_plain(L(r, "ABC.flv")),
     ["murrin/ABC.flv", "keyframe index"], ["--no-regenerate", "--quick"]),
    ("a video in the old format", lambda r: old_format(A(r, "Asset", "Video", "K.flv")),
     ["Asset/Video/K.flv", "expected H.264"], ["--no-regenerate", "--quick"]),
    ("a video without its cue list", lambda r: remux(L(r, "ABC.flv"), "-c", "copy", "-map_metadata", "-1"),
     ["murrin/ABC.flv", "cue list"], ["--no-regenerate", "--quick"]),
    ("packaged videos too large", lambda r: junk(A(r, "Asset", "Video", "extra.flv"), 12),
     ["Asset/Video", "more than 20 MB"], ["--no-regenerate", "--quick"]),
    # decoded: one copy carries each fault in another file
    ("names out of step, strokes off the tracing picture",
     several(lambda r: late_sound(A(r, "Asset", "Video", "D.flv")), lambda r: swap_picture(r, "E", "X"),
             lambda r: swap_picture(r, "0G", "0B")),
     [["Asset/Video/D.flv", "name 'D'", "from its frame"], ["Asset/Video/E.flv", "stroke E 1", "tracing picture's strokes"],
      ["Asset/Video/G.flv", "form g", "covers"]],
     ["--no-regenerate"] + decoded("assets/Asset/Video/D.flv", "assets/Asset/Video/E.flv", "assets/Asset/Video/G.flv")),
    ("letter sound starts late", lambda r: late_start(A(r, "Asset", "Music", "K.mp3")),
     ["Asset/Music/K.mp3", "ms of silence"], ["--no-regenerate"] + decoded("assets/Asset/Music/K.mp3")),
    ("ad offer switched on", lambda r: edit_text(L(r, "news", "myAndroidMurrin32.xml"), 'clickAd="0"', 'clickAd="1"'),
     ["tap-the-ad offer clickAd"], ["--no-regenerate", "--quick"]),
    ("lesson text the font lacks", lambda r: edit_text(L(r, "json", "603.json"), "这是字母 E。", "这是字母 E，龘。"),
     ["Asset/Font/MurrinSans-Regular.otf", "lacks 1 characters", "龘"], ["--no-regenerate", "--quick"]),
    ("font missing", lambda r: os.remove(A(r, "Asset", "Font", "MurrinSans-Bold.otf")),
     ["missing file", "Asset/Font/MurrinSans-Bold.otf"], ["--no-regenerate", "--quick"]),
    ("stroke data of another version", lambda r: edit_json(A(r, "Asset", "ABC", "strokes.json"),
                                                           lambda d: d.update(version=2)),
     ["Asset/ABC/strokes.json", "version 1"], ["--no-regenerate", "--quick"]),
    ("a form missing from the stroke data", lambda r: edit_json(A(r, "Asset", "ABC", "strokes.json"),
                                                                lambda d: d["forms"].pop(7)),
     ["Asset/ABC/strokes.json", "forms"], ["--no-regenerate", "--quick"]),
    ("a stroke off its picture", lambda r: edit_json(
        A(r, "Asset", "ABC", "strokes.json"),
        lambda d: d["forms"][10]["strokes"][1]["points"].append([9.0, 2.0])),
     ["strokes.json F stroke 2", "leaves the picture"], ["--no-regenerate", "--quick"]),
    ("a badge away from its start", lambda r: edit_json(
        A(r, "Asset", "ABC", "strokes.json"),
        lambda d: d["forms"][0]["strokes"][2].update(badge=[1.3, 2.4])),
     ["strokes.json A stroke 3", "badge stands"], ["--no-regenerate", "--quick"]),
    ("stroke data edited by hand", lambda r: edit_text(A(r, "Asset", "ABC", "strokes.json"), '"#F25F5C"',
                                                       '"#F25F5D"'),
     ["Asset/ABC/strokes.json", "differs from what the generator makes"], ["--quick"]),
    ("edited by hand", lambda r: edit_text(L(r, "json", "615.json"), '"Letter Q"', '"Letter Q!"'),
     ["murrin/json/615.json", "differs from what the generator makes"], ["--quick"]),
]


def decoded_in(extra):
    return [extra[k + 1] for k in range(len(extra) - 1) if extra[k] == "--decode"]


# Every file a case decodes: the clean copy decodes them too (the whole tree decoded is content_check's).
DECODED = sorted({p for case in CASES for p in decoded_in(case[3])})


def run_checker(root, *extra):
    return subprocess.run([sys.executable, CHECKER, "--root", root] + list(extra),
                          capture_output=True, text=True, timeout=600)


def cores():
    try:
        return len(os.sched_getaffinity(0)) or 1
    except AttributeError:
        return os.cpu_count() or 2


class CheckContentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.clean = os.path.join(cls.tmp.name, "clean")
        for part in ("content", "assets"):
            shutil.copytree(os.path.join(REPO, part), os.path.join(cls.clean, part))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_clean_copy_passes(self):
        out = run_checker(self.clean, *decoded(*DECODED))
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertIn("content check: OK", out.stdout)

    def damaged(self, number):
        """The checker's run on a copy of the tree with case `number`'s damage, or what went wrong."""
        name, damage, words, extra = CASES[number][:4]
        root = os.path.join(self.tmp.name, "case%d" % number)
        try:
            shutil.copytree(self.clean, root)
            damage(root)
            return run_checker(root, *(["--no-gstreamer"] + extra))
        except Exception as e:  # reported with its case
            return e
        finally:
            shutil.rmtree(root, ignore_errors=True)

    def test_damage_is_found(self):
        # each case on its own copy, as many at once as there are cores
        with concurrent.futures.ThreadPoolExecutor(max_workers=cores()) as pool:
            runs = list(pool.map(self.damaged, range(len(CASES))))
        for (name, damage, words, extra, *spared), out in zip(CASES, runs):
            with self.subTest(name):
                if isinstance(out, Exception):
                    raise out
                self.assertEqual(out.returncode, 1, out.stdout + out.stderr)
                fails = [l for l in out.stdout.splitlines() if l.startswith("FAIL")]
                for want in (words if isinstance(words[0], list) else [words]):
                    self.assertTrue(any(all(w in l for w in want) for l in fails),
                                    "no FAIL line names %s:\n%s" % (want, "\n".join(fails)))
                for path in (spared[0] if spared else []):
                    self.assertFalse([l for l in fails if path in l], "a FAIL line names %s" % path)


if __name__ == "__main__":
    unittest.main(verbosity=2)
