#!/usr/bin/env python3
"""Check the content server's tree (content/) and the packaged files (assets/).

Every lesson document parses and has the shape the app reads; every file it names
exists and decodes (sounds play for at least 0.3 s, pictures have the stated
size); the lesson chain is complete; the chart catalogue and the class additions
agree with the lessons and with the packaged videos and sounds; every packaged
file the app names exists and decodes, and the packaged short sounds (letters'
names, game sounds, the click) start with at most 10 ms of silence; the stroke data
has its documented shape, names the tracing pictures and keeps its strokes on them;
every video is H.264 with AAC or MP3 sound in FLV with a keyframe index, at least 25
frames a second and 640 pixels wide, as long as its kind should be, small enough to
package, decodable by ffmpeg and by the GStreamer elements the app plays it with, its
names heard within 40 ms of the frames that show what they name, and its writing scene
drawn on the tracing pictures' strokes; the app's font holds every character of the
app's texts (src/) and of the lessons; the text documents are what the generator makes
from the source table.

    python3 tools/check_content.py [--root DIR] [--src DIR] [--no-regenerate] [--no-gstreamer]
                                   [--quick | --decode PATH ...]

Needs ffmpeg (the decode); GStreamer's gst-inspect-1.0 / gst-launch-1.0 for the
video check (skipped with a note when missing). Exits 1 on any failure.
"""

import argparse
import array
import concurrent.futures
import filecmp
import functools
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
from contentkit import filmcheck, fonts, icons, model, probe, speech, strokedata  # noqa: E402

FIRST_ID, COUNT = 599, 26
LETTERS = [chr(ord("A") + i) for i in range(COUNT)]
MIN_SOUND = 0.3
LESSON_PICTURE = (800, 600)

LAUNCH = {"phone4.png": (640, 960), "phone6.png": (750, 1334), "phone6s.png": (1242, 2208),
          "phoneX.png": (1125, 2436), "Default.png": (640, 1136), "Default-iPad.png": (1536, 2048)}
CONTROLS = {
    "Asset/classViewAsset": ["playBlue.png", "playWhite.png", "recordBlue.png", "recordWhite.png"],
    "Asset/learnClassAsset": ["play.png", "stop.png", "loop.png", "loopIng.png", "video.png", "subBtn.png",
                              "previous.png", "replay.png", "next.png", "close.png", "key.png"],
    "Asset/RecordAsset": ["musicPlay.png", "musicStop.png", "startRecord.png", "recording.png",
                          "reRecord.png", "recordOff.png", "preRecord.png", "nextRecord.png", "message.png",
                          "recordHelp.png"],
    "Asset/videoAsset": ["videoStop.png", "videoReplay.png", "back.png", "playBtn.png", "stopBtn.png",
                         "turn.png", "sliderThumb.png"],
}
STARS = ["star.png", "starOne.png", "starTwo.png", "starThree.png", "starFour.png", "starEmpty.png"]
# Only the rating offer has a picture: the app never asks anyone to tap or watch an ad.
ESTIMATE = ["estimate.jpg"]
GAME_SOUNDS = ["01.mp3", "2.mp3", "finish.mp3", "normal.mp3", "6.mp3"]
# All packaged videos together.
PACKAGED_VIDEO_BYTES = 20 * 1024 * 1024
# The tracing canvas's answers: a right stroke, a wrong one, a letter traced to its end.
TRACING_SOUNDS = ["strokeRight.mp3", "strokeWrong.mp3", "letterStar.mp3"]
# A packaged short sound is heard at the tap: at most this much silence before it.
MAX_LEAD_MS = 10.0
SILENCE = 10 ** (-50 / 20.0)    # -50 dBFS
LESSONS = {ls.letter: ls for ls in model.build_lessons()}


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.media = {}          # path -> expectation, checked in parallel at the end

    def fail(self, msg):
        self.errors.append(msg)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def rel(self, p):
        return os.path.relpath(p, self.root)

    def expect(self, path, kind, size=None, fmt=None, prompt=False):
        """Queue a media file: kind mp3 | picture | wav | flv; a prompt sound starts at once. A
        video's fmt says what it shows: ("letter", letter, tracing pictures) or ("alphabet",)."""
        if not os.path.isfile(path):
            self.fail("missing file: %s" % self.rel(path))
            return
        if fmt is None and path in self.media:
            fmt = self.media[path][2]
        self.media[path] = (kind, size, fmt, prompt)

    # ------------------------------------------------------------ lessons
    def lessons(self):
        json_dir = self.path("content", "murrin", "json")
        names = sorted(os.listdir(json_dir)) if os.path.isdir(json_dir) else []
        wanted = ["%d.json" % (FIRST_ID + i) for i in range(COUNT)]
        for extra in sorted(set(names) - set(wanted)):
            self.fail("lesson folder holds an unexpected file: murrin/json/%s" % extra)
        docs = {}
        for i in range(COUNT):
            lid = FIRST_ID + i
            p = os.path.join(json_dir, "%d.json" % lid)
            if not os.path.isfile(p):
                self.fail("lesson %d: missing murrin/json/%d.json" % (lid, lid))
                continue
            try:
                with open(p, encoding="utf-8") as f:
                    doc = json.load(f)
            except (ValueError, UnicodeDecodeError) as e:
                self.fail("lesson %d: not JSON: %s" % (lid, e))
                continue
            docs[lid] = doc
            self.lesson(lid, "%02d" % (i + 1), LETTERS[i], doc)
        self.chain(docs)
        return docs

    def lesson(self, lid, class_no, letter, doc):
        where = "lesson %d" % lid
        if not isinstance(doc, dict) or doc.get("status") != "success":
            self.fail("%s: status is not \"success\"" % where)
            return
        content = doc.get("content")
        if not isinstance(content, dict):
            self.fail("%s: no content object" % where)
            return
        if content.get("classNumber", class_no) != class_no:
            self.fail("%s: classNumber %r, expected %r" % (where, content.get("classNumber"), class_no))
        if content.get("letter", letter) != letter:
            self.fail("%s: letter %r, expected %r" % (where, content.get("letter"), letter))
        slides = content.get("slides")
        if not isinstance(slides, list) or not 3 <= len(slides) <= 5:
            self.fail("%s: needs 3 to 5 slides, has %s" % (where, len(slides) if isinstance(slides, list) else "none"))
            return
        base = self.path("content", "murrin", class_no)
        for p, slide in enumerate(slides):
            sw = "%s slide %d" % (where, p)
            url = _get(slide, "library", "url")
            if not isinstance(url, str) or not url.startswith("/"):
                self.fail("%s: library.url must be a path starting with /: %r" % (sw, url))
            else:
                size = (_get(slide, "library", "width"), _get(slide, "library", "height"))
                if None in size:
                    size = LESSON_PICTURE
                if size[0] * 3 != size[1] * 4:
                    self.fail("%s: picture %s is not 4:3 (%dx%d)" % (sw, url, size[0], size[1]))
                fmt = {"image/png": "png", "image/jpeg": "jpeg"}.get(_get(slide, "library", "mimeType"))
                self.expect(self._local(base, url, sw), "picture", tuple(size), fmt)
            lines = slide.get("dialogLines")
            if not isinstance(lines, list) or not 2 <= len(lines) <= 4:
                self.fail("%s: needs 2 to 4 dialogLines" % sw)
                continue
            for l, line in enumerate(lines):
                self.line("%s line %d" % (sw, l), base, line)

    def _local(self, base, url, where):
        target = os.path.normpath(base + url)
        if not target.startswith(os.path.normpath(base) + os.sep):
            self.fail("%s: path leaves its lesson folder: %s" % (where, url))
        return target

    def line(self, where, base, line):
        sounds = line.get("dialogLineSounds")
        study = [s for s in sounds or [] if _get(s, "language", "langId") == model.STUDY_LANG]
        if not study:
            self.fail("%s: no sound in language %d" % (where, model.STUDY_LANG))
        else:
            url = _get(study[0], "library", "url")
            if not isinstance(url, str) or not url.startswith("/"):
                self.fail("%s: sound url must start with /: %r" % (where, url))
            else:
                self.expect(self._local(base, url, where), "mp3")
        subs = line.get("dialogLineSubtitles")
        if not isinstance(subs, list):
            self.fail("%s: no dialogLineSubtitles" % where)
            return
        langs = [_get(s, "language", "langId") for s in subs]
        for lang in (1, 2, 5):
            texts = [s.get("subtitle") for s in subs if _get(s, "language", "langId") == lang]
            if not texts or not isinstance(texts[0], str) or not texts[0].strip():
                self.fail("%s: no subtitle in language %d" % (where, lang))
        if langs and langs[0] != model.STUDY_LANG:
            self.fail("%s: the study-language subtitle must come first (the reader drops what stands before it)"
                      % where)
        ipa = [s.get("subtitle") for s in subs if _get(s, "language", "langId") == 5]
        if ipa and isinstance(ipa[0], str) and not re.fullmatch(r"/[^/]+/", ipa[0]):
            self.fail("%s: phonetic subtitle should be written /.../: %r" % (where, ipa[0]))
        zh = [s.get("subtitle") for s in subs if _get(s, "language", "langId") == 2]
        if zh and isinstance(zh[0], str) and not re.search(r"[\u4e00-\u9fff]", zh[0]):
            self.fail("%s: Chinese subtitle holds no Chinese: %r" % (where, zh[0]))

    def chain(self, docs):
        for i in range(COUNT):
            lid = FIRST_ID + i
            content = docs.get(lid, {}).get("content")
            if not isinstance(content, dict):
                continue
            nxt, prev = content.get("nextLessonId"), content.get("previousLessonId")
            want_next = lid + 1 if i < COUNT - 1 else None
            want_prev = lid - 1 if i > 0 else None
            for name, got, want in (("nextLessonId", nxt, want_next), ("previousLessonId", prev, want_prev)):
                if want is None:
                    if got not in (None, "", 0, "0"):
                        self.fail("lesson %d: %s should be empty, is %r" % (lid, name, got))
                elif str(got) != str(want):
                    self.fail("lesson %d: %s is %r, expected %d" % (lid, name, got, want))

    # ------------------------------------------------------------ catalogue and class additions
    def catalogue(self):
        p = self.path("assets", "XML", "PngArray.xml")
        try:
            root = ET.parse(p).getroot()
        except (ET.ParseError, OSError) as e:
            self.fail("XML/PngArray.xml: %s" % e)
            return {}
        if root.tag != "xml":
            self.fail("XML/PngArray.xml: root element is %r, expected xml" % root.tag)
        rows = root.findall("assets")
        videos = {}
        n = 1
        groups = []
        special = []
        for r in rows:
            cells = []
            for prefix in "fst":
                src = r.get(prefix + "Source") or ""
                if src:
                    cells.append((src, r.get(prefix + "Video") or ""))
            if r.get("source"):
                special.append(r)
                continue
            groups.append("".join(LETTERS[n - 1 + k] if n - 1 + k < COUNT else "?" for k in range(len(cells))))
            for src, video in cells:
                if n > COUNT:
                    self.fail("XML/PngArray.xml: more than %d letter cells" % COUNT)
                    break
                if src != "Asset/PngList/%02d.png" % n:
                    self.fail("XML/PngArray.xml: cell %d shows %r, expected Asset/PngList/%02d.png" % (n, src, n))
                if video != "%s.flv" % LETTERS[n - 1]:
                    self.fail("XML/PngArray.xml: cell %d plays %r, expected %s.flv" % (n, video, LETTERS[n - 1]))
                videos[n] = video
                self.expect(self.path("assets", src), "picture", (300, 300), "png")
                self.expect(self.path("assets", "Asset", "Video", video), "flv")
                n += 1
        if groups != model.CHART_ROWS:
            self.fail("XML/PngArray.xml: rows %s, expected %s" % (groups, model.CHART_ROWS))
        if n - 1 != COUNT:
            self.fail("XML/PngArray.xml: %d letter cells, expected %d" % (n - 1, COUNT))
        if len(special) != 1 or rows[-1] is not (special[0] if special else None):
            self.fail("XML/PngArray.xml: expected one special video row, at the end")
        else:
            s = special[0]
            if s.get("describe") != "123":
                self.fail("XML/PngArray.xml: special row describe is %r, expected \"123\"" % s.get("describe"))
            if s.get("source") != "Asset/PngList/video.png":
                self.fail("XML/PngArray.xml: special row picture is %r" % s.get("source"))
            self.expect(self.path("assets", "Asset", "PngList", "video.png"), "picture", (300, 300), "png")
            url = s.get("videoUrl") or ""
            if not re.fullmatch(r"[A-Za-z0-9_-]+/[A-Za-z0-9_.-]+\.flv", url) or s.get("fVideo") != url:
                self.fail("XML/PngArray.xml: special row needs videoUrl = fVideo = folder/file.flv, has %r / %r"
                          % (url, s.get("fVideo")))
            if len(url) < 6:
                self.fail("XML/PngArray.xml: special row's videoUrl must be 6 or more characters")
        return videos

    def class_addition(self, videos, docs):
        p = self.path("assets", "XML", "classAddition.xml")
        try:
            root = ET.parse(p).getroot()
        except (ET.ParseError, OSError) as e:
            self.fail("XML/classAddition.xml: %s" % e)
            return
        if root.tag != "xml":
            self.fail("XML/classAddition.xml: root element is %r, expected xml" % root.tag)
        entries = root.findall("stuClass")
        if len(entries) != COUNT:
            self.fail("XML/classAddition.xml: %d stuClass entries, expected %d" % (len(entries), COUNT))
        for i, e in enumerate(entries[:COUNT]):
            letter = LETTERS[i]
            where = "XML/classAddition.xml entry %d" % (i + 1)
            texts = {}
            for child in ("title", "key", "video"):
                el = e.find(child)
                texts[child] = (el.text or "").strip() if el is not None else ""
                if not texts[child]:
                    self.fail("%s: empty or missing %s" % (where, child))
            key_lines = texts["key"].split("\n")
            if len(key_lines) < 2:
                self.fail("%s: key needs the letter line and a mnemonic paragraph" % where)
            elif letter not in key_lines[0] or letter.lower() not in key_lines[0] or "/" not in key_lines[0]:
                self.fail("%s: key's first line should hold %s, %s and the sound: %r"
                          % (where, letter, letter.lower(), key_lines[0]))
            elif not re.search(r"[\u4e00-\u9fff]", " ".join(key_lines[1:])):
                self.fail("%s: the mnemonic paragraph holds no Chinese" % where)
            if texts["video"] != "%s.flv" % letter:
                self.fail("%s: video %r, expected %s.flv" % (where, texts["video"], letter))
            if videos.get(i + 1) and videos[i + 1] != texts["video"]:
                self.fail("%s: video %r disagrees with the chart's %r" % (where, texts["video"], videos[i + 1]))
            self.expect(self.path("assets", "Asset", "Video", texts["video"]), "flv")
            content = docs.get(FIRST_ID + i, {}).get("content") or {}
            if content.get("letter") not in (None, letter):
                self.fail("%s: lesson %d teaches %r" % (where, FIRST_ID + i, content.get("letter")))

    # ------------------------------------------------------------ message files
    def messages(self):
        p = self.path("content", "murrin", "news", "myAndroidMurrin32.xml")
        try:
            root = ET.parse(p).getroot()
        except (ET.ParseError, OSError) as e:
            self.fail("murrin/news/myAndroidMurrin32.xml: %s" % e)
        else:
            news = root.findall("news")
            if not news:
                self.fail("murrin/news/myAndroidMurrin32.xml: no news element")
            else:
                last = news[-1]
                num = lambda k: int(last.get(k)) if (last.get(k) or "").isdigit() else 0
                if not num("showAd"):
                    self.fail("murrin/news/myAndroidMurrin32.xml: ads must be on (showAd)")
                for k in ("clickAd", "clickReWord"):
                    if num(k):
                        self.fail("murrin/news/myAndroidMurrin32.xml: the tap-the-ad offer %s must be off" % k)
        p = self.path("assets", "XML", "murrin.xml")
        try:
            root = ET.parse(p).getroot()
        except (ET.ParseError, OSError) as e:
            self.fail("XML/murrin.xml: %s" % e)
        else:
            if root.tag != "sendMessage" or len(root) != 1 or root[0].tag != "news" or root[0].attrib:
                self.fail("XML/murrin.xml: expected sendMessage holding one empty news element")

    # ------------------------------------------------------------ packaged media
    def packaged(self):
        a = lambda *p: self.path("assets", *p)
        for letter in LETTERS:
            self.expect(a("Asset", "Music", letter + ".mp3"), "mp3", prompt=True)
            tracing = {letter: a("Asset", "ABC", letter + ".png"), letter.lower(): a("Asset", "ABC", "0" + letter + ".png")}
            self.expect(a("Asset", "Video", letter + ".flv"), "flv",
                        fmt=("letter", letter, tracing, self.path(strokedata.PATH)))
            self.expect(a("Asset", "ABC", letter + ".png"), "picture", (800, 600), "png")
            self.expect(a("Asset", "ABC", "0" + letter + ".png"), "picture", (800, 600), "png")
        for i in range(1, COUNT + 1):
            self.expect(a("Asset", "PngList", "%02d.png" % i), "picture", (300, 300), "png")
        for name in GAME_SOUNDS:
            self.expect(a("views", "Game", "Music", name), "mp3", prompt=True)
        for name in STARS:
            self.expect(a("views", "Game", "GamePicture", name), "picture", None, "png")
        for name in ESTIMATE:
            self.expect(a("Asset", "EstimateImg", name), "picture", None, "jpeg")
        for name, size in LAUNCH.items():
            self.expect(a("Asset", "app", name), "picture", size, "png")
        for folder, names in CONTROLS.items():
            for name in names:
                self.expect(a(*folder.split("/"), name), "picture", None, "png")
        for entry in icons.load():
            self.expect(a("Asset", "Icon", entry["name"] + ".png"), "picture", (entry["size"], entry["size"]), "png")
        self.expect(a("Asset", "Sound", "click.wav"), "wav", prompt=True)
        for name in TRACING_SOUNDS:
            self.expect(a("Asset", "Sound", name), "mp3", prompt=True)
        for path in speech.CUES:
            self.expect(a(*path), "mp3", prompt=True)
        self.expect(a("Asset", "ABC", "star.png"), "picture", (256, 256), "png")
        self.expect(self.path("content", "murrin", "ABC.flv"), "flv", fmt=("alphabet",))
        folder = a("Asset", "Video")
        total = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder)) if os.path.isdir(folder) else 0
        if total > PACKAGED_VIDEO_BYTES:
            self.fail("Asset/Video: the packaged videos take %.1f MB, more than %d MB"
                      % (total / 1048576.0, PACKAGED_VIDEO_BYTES // 1048576))

    # ------------------------------------------------------------ stroke data
    def strokes(self):
        rel = strokedata.PATH
        try:
            with open(self.path(*rel.split("/")), encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            self.fail("%s: %s" % (rel, e))
            return
        if not isinstance(doc, dict) or doc.get("schema") != strokedata.SCHEMA \
                or doc.get("version") != strokedata.VERSION:
            self.fail("%s: expected schema %s version %d" % (rel, strokedata.SCHEMA, strokedata.VERSION))
            return
        sheet, badge = doc.get("sheet") or {}, doc.get("badge") or {}
        size = (sheet.get("width"), sheet.get("height"))
        scale, step, radius = sheet.get("scale"), doc.get("step"), badge.get("radius")
        if size != (800, 600) or not all(_number(v) and v > 0 for v in (scale, step, radius)):
            self.fail("%s: sheet, step or badge radius missing or not positive" % rel)
            return
        forms = doc.get("forms")
        got = [f.get("form") for f in forms] if isinstance(forms, list) else []
        if got != strokedata.forms():
            self.fail("%s: forms %s, expected A a B b ... Z z" % (rel, "".join(map(str, got))))
            return
        for entry in forms:
            self.stroke_form(rel, entry, size, scale, step, radius)

    def stroke_form(self, rel, entry, size, scale, step, radius):
        form = entry["form"]
        where = "%s %s" % (rel, form)
        if entry.get("picture") != strokedata.picture_of(form):
            self.fail("%s: picture %r, expected %r" % (where, entry.get("picture"), strokedata.picture_of(form)))
        elif not os.path.isfile(self.path("assets", *entry["picture"].split("/"))):
            self.fail("%s: its picture %s is missing" % (where, entry["picture"]))
        if not re.fullmatch(r"#[0-9A-F]{6}", str(entry.get("colour"))):
            self.fail("%s: colour %r is not #RRGGBB" % (where, entry.get("colour")))
        origin = entry.get("origin")
        strokes = entry.get("strokes")
        if not (isinstance(origin, list) and len(origin) == 2 and all(map(_number, origin))) \
                or not isinstance(strokes, list) or not strokes:
            self.fail("%s: needs an origin [x, y] and at least one stroke" % where)
            return
        on_sheet = lambda p: (0 <= origin[0] + scale * p[0] <= size[0] and 0 <= origin[1] + scale * p[1] <= size[1])
        badges = []
        for i, st in enumerate(strokes):
            sw = "%s stroke %d" % (where, i + 1)
            pts, kind, b = st.get("points"), st.get("kind"), st.get("badge")
            if not isinstance(pts, list) or not all(isinstance(p, list) and len(p) == 2 and all(map(_number, p))
                                                    for p in pts) \
                    or not (isinstance(b, list) and len(b) == 2 and all(map(_number, b))):
                self.fail("%s: points and badge must be [x, y] pairs" % sw)
                continue
            if (kind, len(pts) == 1) not in (("dot", True), ("line", False)) or not pts:
                self.fail("%s: a dot has one point, a line two or more (kind %r, %d points)" % (sw, kind, len(pts)))
                continue
            gaps = [math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(pts, pts[1:])]
            if gaps and (max(gaps) > 2 * step or min(gaps) <= 0):
                self.fail("%s: points lie %.3f to %.3f apart, expected about %s" % (sw, min(gaps), max(gaps), step))
            if abs(sum(gaps) - st.get("length", -1)) > 1e-3:
                self.fail("%s: length %r, the points run %.4f" % (sw, st.get("length"), sum(gaps)))
            if not all(map(on_sheet, pts + [b])):
                self.fail("%s: leaves the picture" % sw)
            # The badge's tail ends on the stroke's start.
            if math.hypot(b[0] - pts[0][0], b[1] - pts[0][1]) > 3.5 * radius:
                self.fail("%s: its badge stands %.2f from the start" % (sw, math.hypot(b[0] - pts[0][0],
                                                                                       b[1] - pts[0][1])))
            if any(math.hypot(b[0] - c[0], b[1] - c[1]) < 2 * radius for c in badges):
                self.fail("%s: its badge covers an earlier one" % sw)
            badges.append(b)

    # ------------------------------------------------------------ the app's font
    def font(self, src):
        documents = {}
        json_dir = self.path("content", "murrin", "json")
        for name in sorted(os.listdir(json_dir)) if os.path.isdir(json_dir) else []:
            with open(os.path.join(json_dir, name), encoding="utf-8") as f:
                documents["content/murrin/json/" + name] = f.read()
        addition = self.path("assets", "XML", "classAddition.xml")
        if os.path.isfile(addition):
            with open(addition, encoding="utf-8") as f:
                documents["assets/XML/classAddition.xml"] = f.read()
        try:
            chars = fonts.characters(fonts.app_texts(src) + fonts.lesson_texts(documents))
        except (ValueError, ET.ParseError) as e:
            self.fail("the lessons' texts cannot be read for the font check: %s" % e)
            return
        theme = os.path.join(src, "widgets", "Theme.qml")
        with open(theme, encoding="utf-8") as f:
            named = re.search(r'property string font: "([^"]*)"', f.read())
        if not named or named.group(1) != fonts.FAMILY:
            self.fail("src/widgets/Theme.qml: Theme.font should name %r, names %r"
                      % (fonts.FAMILY, named.group(1) if named else None))
        for style, name in fonts.FILES.items():
            path = self.path("assets", *fonts.FOLDER, name)
            if not os.path.isfile(path):
                self.fail("missing file: %s" % self.rel(path))
                continue
            try:
                held, family, got_style = fonts.cmap_of(path)
            except Exception as e:  # a damaged file: whatever fontTools raises
                self.fail("%s: not a font: %s" % (self.rel(path), e))
                continue
            if (family, got_style) != (fonts.FAMILY, style):
                self.fail("%s: is %s %s, expected %s %s" % (self.rel(path), family, got_style, fonts.FAMILY, style))
            lacking = "".join(c for c in chars if c not in held)
            if lacking:
                self.fail("%s lacks %d characters of the app's texts: %s (regenerate with --only font)"
                          % (self.rel(path), len(lacking), lacking[:40]))
        if not os.path.isfile(self.path("assets", *fonts.FOLDER, fonts.LICENSE)):
            self.fail("missing file: assets/%s/%s" % ("/".join(fonts.FOLDER), fonts.LICENSE))

    # ------------------------------------------------------------ decoding
    def decode_all(self, gstreamer, decode=True, only=None):
        """Check every queued file; the decoders run on all of them, or on those named in `only`
        (paths under the root) with the rest read for their structure only."""
        has_gst = decode and gstreamer and shutil.which("gst-inspect-1.0") and shutil.which("gst-launch-1.0")
        if decode and gstreamer and not has_gst:
            print("note: GStreamer tools not found, videos checked with ffmpeg only")
        items = sorted(self.media.items())
        if only is not None:
            for rel in sorted(set(only) - {self.rel(p) for p, _ in items}):
                self.fail("%s: asked to be decoded, but nothing the app uses is there" % rel)
        wanted = lambda path: decode and (only is None or self.rel(path) in only)
        small = [it for it in items if it[1][0] != "flv" and wanted(it[0])]
        with concurrent.futures.ThreadPoolExecutor(max_workers=_workers()) as pool:
            # the videos take longest: they start first
            videos = {p: pool.submit(check_media, p, *e, decode=wanted(p), gst=has_gst)
                      for p, e in items if e[0] == "flv"}
            decoded = {}
            for done in pool.map(decode_together, [small[i:i + BATCH] for i in range(0, len(small), BATCH)]):
                decoded.update(done or {})
            rest = {p: pool.submit(check_media, p, *e, decode=wanted(p), decoded=decoded.get(p))
                    for p, e in items if e[0] != "flv"}
            for p, _ in items:
                for m in (videos.get(p) or rest[p]).result():
                    self.fail("%s: %s" % (self.rel(m[0]), m[1]))
        heard = filmcheck.LAST_WORST
        if heard:
            worst = max(heard, key=heard.get)
            print("videos: the names heard start at most %.1f ms from their frames (the farthest in %s)"
                  % (heard[worst] * 1000, self.rel(worst)))

    # ------------------------------------------------------------ regeneration
    def regenerate(self):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, os.path.join(TOOLS, "generate_content.py"), "--only", "text",
                            "--out", tmp], check=True, stdout=subprocess.DEVNULL)
            for dirpath, _, files in os.walk(tmp):
                for name in files:
                    fresh = os.path.join(dirpath, name)
                    rel = os.path.relpath(fresh, tmp)
                    have = self.path(rel)
                    if not os.path.isfile(have):
                        self.fail("%s: the generator makes it, the tree lacks it" % rel)
                    elif not filecmp.cmp(fresh, have, shallow=False):
                        self.fail("%s: differs from what the generator makes from tools/content/" % rel)


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def _get(obj, *keys):
    for k in keys:
        if not isinstance(obj, dict):
            return None
        obj = obj.get(k)
    return obj


def _workers():
    """As many checks at once as this process may use cores."""
    try:
        return len(os.sched_getaffinity(0)) or 1
    except AttributeError:
        return os.cpu_count() or 2


def decodes(path):
    out = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-xerror", "-i", path, "-f", "null", "-"],
                         capture_output=True, text=True)
    return out.returncode == 0 and not out.stderr.strip(), out.stderr.strip()[:200]


def sound_samples(path, rate):
    """The sound as mono samples at this rate, as a decoder plays it."""
    out = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "f32le", "-ac", "1",
                          "-ar", str(rate), "-"], capture_output=True, check=True)
    return out.stdout


def lead_ms(samples, rate):
    """Milliseconds of silence before the first sample above -50 dBFS."""
    values = array.array("f")
    values.frombytes(samples[:len(samples) // 4 * 4])
    for i, v in enumerate(values):
        if abs(v) >= SILENCE:
            return i * 1000.0 / rate
    return len(values) * 1000.0 / rate


def prompt_rate(path):
    return probe.probe(path).get("sample_rate") or 44100


# Small files are decoded many to one ffmpeg run: starting ffmpeg costs more than such a file's decode.
BATCH = 24


def decode_together(items):
    """Decode small files, (path, expectation) pairs, in one ffmpeg run. When every one decodes
    without a word from ffmpeg: {path: (True, "", samples)}, samples a prompt sound's as
    sound_samples gives them (else None). Otherwise None: each is then decoded on its own, so
    that the message names the file it is about."""
    if not items:
        return {}
    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["ffmpeg", "-nostdin", "-v", "error", "-xerror"]
        for path, _ in items:
            cmd += ["-threads", "1", "-i", path]
        raws = {}
        for n, (path, (kind, size, fmt, prompt)) in enumerate(items):
            cmd += ["-map", str(n), "-f", "null", "-"]
            if prompt:
                raws[path] = os.path.join(tmp, "%d.f32" % n)
                cmd += ["-map", "%d:a" % n, "-f", "f32le", "-ac", "1", "-ar", str(prompt_rate(path)), raws[path]]
        out = subprocess.run(cmd, capture_output=True, text=True)
        if out.returncode != 0 or out.stderr.strip():
            return None
        result = {}
        for path, _ in items:
            samples = None
            if path in raws:
                with open(raws[path], "rb") as f:
                    samples = f.read()
            result[path] = (True, "", samples)
        return result


@functools.lru_cache(maxsize=None)
def stroke_data(path):
    """The packaged stroke data, parsed (None when it cannot be read: its own check says why)."""
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def check_media(path, kind, size, fmt, prompt=False, decode=True, gst=False, decoded=None):
    """Problems with one file. decoded: what decode_together found of it, if it has run."""
    msgs = []
    info = probe.probe(path)
    if info.get("error"):
        msgs.append((path, "damaged: %s" % info["error"]))
    # a video is decoded by its own check, all it needs in one run
    if decode and (kind != "flv" or info.get("error")):
        ok, err, samples = decoded or (decodes(path) + (None,))
        if not ok:
            msgs.append((path, "does not decode: %s" % err))
        elif prompt:
            rate = info.get("sample_rate") or 44100
            lead = lead_ms(samples if samples is not None else sound_samples(path, rate), rate)
            if lead > MAX_LEAD_MS:
                msgs.append((path, "starts with %.0f ms of silence, more than %.0f ms" % (lead, MAX_LEAD_MS)))
    codec = info.get("codec")
    duration = info.get("duration") or 0.0
    if kind == "mp3":
        if codec != "mp3":
            msgs.append((path, "expected an mp3 sound, found %s" % codec))
        elif duration < MIN_SOUND:
            msgs.append((path, "plays %.2f s, less than %.1f s" % (duration, MIN_SOUND)))
    elif kind == "wav":
        if info.get("format") != "wav" or codec != "pcm_s16le" or info.get("sample_rate") != 44100:
            msgs.append((path, "expected WAV, 16-bit PCM, 44100 Hz; found %s %s" % (codec, info.get("sample_rate"))))
        elif not 0.03 <= duration <= 0.25:
            msgs.append((path, "click lasts %.3f s, expected a short click" % duration))
    elif kind == "flv":
        what = fmt or ("alphabet",)
        lesson = LESSONS.get(what[1]) if what[0] == "letter" else None
        tracing, strokes = (what[2], stroke_data(what[3])) if what[0] == "letter" else (None, None)
        if not info.get("error"):   # a damaged file is named above already
            msgs += [(path, m) for m in filmcheck.check(path, what[0], lesson, tracing, decode=decode,
                                                      gst=gst and decode, strokes=strokes)]
    elif kind == "picture":
        want = {"png": ("png",), "jpeg": ("mjpeg",)}.get(fmt, ("png", "mjpeg"))
        if codec not in want:
            msgs.append((path, "expected a %s picture, found %s" % ("/".join(want), codec)))
        elif size and (info.get("width"), info.get("height")) != tuple(size):
            msgs.append((path, "is %sx%s, expected %dx%d" % (info.get("width"), info.get("height"), size[0], size[1])))
    return msgs


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=model.REPO_DIR, help="tree holding content/ and assets/")
    ap.add_argument("--src", default=os.path.join(model.REPO_DIR, "src"), help="the app's sources, for its texts")
    ap.add_argument("--no-regenerate", action="store_true", help="skip the comparison with the generator")
    ap.add_argument("--no-gstreamer", action="store_true", help="skip the GStreamer video check")
    ap.add_argument("--quick", action="store_true",
                    help="read the media files' structure only; no decoder runs (no ffmpeg, no GStreamer)")
    ap.add_argument("--decode", action="append", metavar="PATH",
                    help="run the decoders on this file only (a path under the root; may be given again); "
                         "the others are read as with --quick")
    args = ap.parse_args()
    c = Checker(os.path.abspath(args.root))
    docs = c.lessons()
    videos = c.catalogue()
    c.class_addition(videos, docs)
    c.messages()
    c.packaged()
    c.strokes()
    c.font(os.path.abspath(args.src))
    c.decode_all(not args.no_gstreamer, decode=not args.quick,
                 only=None if args.decode is None else {os.path.normpath(p) for p in args.decode})
    if not args.no_regenerate:
        c.regenerate()
    if c.errors:
        for e in c.errors:
            print("FAIL", e)
        print("content check: %d problem(s) in %d media files and %d lessons" % (len(c.errors), len(c.media), len(docs)))
        return 1
    print("content check: OK (%d lessons, %d media files)" % (len(docs), len(c.media)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
