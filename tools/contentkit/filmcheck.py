"""The videos held to what they claim and to what the lessons hold, by decoding them.

Every video: H.264 and AAC or MP3 in FLV with a keyframe index, at least 25 frames a second and
640 pixels wide, a length in its range, decodable by ffmpeg and by the GStreamer elements the app
plays it with. A video made by the generator carries its cue list (videos.CUES_KEY): the checker
hears where each name really starts (the decoded sound, on the container's clock) and holds it to
the frame that shows what is named, and it compares the writing scene's frames, stroke by stroke,
with the tracing picture of the same letter form (which the app shows in its write mode).
"""

import array
import json
import math
import os
import subprocess
import tempfile

from . import glyphs, pictures, probe, videos

MIN_FPS = 25
MIN_WIDTH = 640
LETTER_SECONDS = (20.0, 40.0)
ALPHABET_SECONDS = (45.0, 80.0)
LETTER_BYTES = 1024 * 1024
# A name starts within this of its frame.
SYNC = 0.040
# The first sound of a name: the first sample at least this loud, after a quiet stretch.
ONSET_DB = -45.0
QUIET = 0.2
# Ink on the writing scene's frames lies on the tracing picture's strokes (this share, after
# allowing two pixels for the encoder's blur), and the finished form covers them.
ON_STROKES = 0.97
COVERS = 0.95
GST_ELEMENTS = {"h264": "h264parse ! avdec_h264", "aac": "aacparse ! avdec_aac", "mp3": "mpegaudioparse ! avdec_mp3"}


def _run(cmd, timeout=300):
    return subprocess.run(cmd, capture_output=True, timeout=timeout)


def stream_facts(path):
    out = _run(["ffprobe", "-v", "error", "-show_entries",
                "stream=codec_type,codec_name,width,height,avg_frame_rate,r_frame_rate,start_time",
                "-of", "json", path])
    if out.returncode != 0:
        return None
    return {s["codec_type"]: s for s in json.loads(out.stdout or b"{}").get("streams", [])}


def frame_times(path):
    """Every picture's time on the container's clock, in showing order."""
    out = _run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time",
                "-of", "csv=p=0", path])
    return sorted(float(x) for x in out.stdout.decode().split() if x.strip() not in ("", "N/A"))


class Decoded:
    """What one decoder run read of a video: whether every stream decodes (err: ffmpeg's words
    if not), the sound as mono samples from the container's time 0 (silence before its first),
    the pictures with the asked frame numbers as rows of RGB bytes."""

    def __init__(self, ok, err, samples, frames):
        self.ok, self.err, self.samples, self.frames = ok, err, samples, frames


def decode_video(path, sound=False, numbers=(), size=None, rate=videos.RATE):
    """One ffmpeg run for all the checks read of a video: each stream is decoded once and its
    frames go to every output. Every video and sound stream decodes to nothing (a decoder's error
    ends the run); with sound, the sound on the container's clock; with numbers (and the frame
    size), those frames."""
    with tempfile.TemporaryDirectory() as tmp:
        sound_file, frames_file = os.path.join(tmp, "sound.f32"), os.path.join(tmp, "frames.rgb")
        cmd = ["ffmpeg", "-nostdin", "-v", "error", "-xerror", "-copyts", "-i", path,
               "-map", "0:v?", "-map", "0:a?", "-f", "null", "-"]
        if sound:
            cmd += ["-map", "0:a:0", "-af", "aresample=async=1:first_pts=0", "-f", "f32le", "-ac", "1",
                    "-ar", str(rate), sound_file]
        picked = sorted(set(numbers))
        if picked:
            pick = "+".join("eq(n\\,%d)" % n for n in picked)
            cmd += ["-map", "0:v:0", "-vf", "select=" + pick, "-fps_mode", "passthrough", "-f", "rawvideo",
                    "-pix_fmt", "rgb24", frames_file]
        out = _run(cmd)
        err = out.stderr.decode("utf-8", "replace").strip()
        samples = array.array("f")
        frames = {}
        if sound and os.path.isfile(sound_file):
            with open(sound_file, "rb") as f:
                data = f.read()
            samples.frombytes(data[:len(data) // 4 * 4])
        if picked and os.path.isfile(frames_file):
            w, h = size
            n = w * h * 3
            with open(frames_file, "rb") as f:
                for number in picked:
                    chunk = f.read(n)
                    if len(chunk) == n:
                        frames[number] = chunk
        return Decoded(out.returncode == 0 and not err, err[:200], samples, frames)


def onset(samples, at, rate=videos.RATE, level_db=ONSET_DB, window=0.25):
    """The first sound near `at` seconds: (time, None), or (None, why not)."""
    level = 10 ** (level_db / 20.0)
    lo, hi = int((at - window) * rate), int((at + window) * rate)
    lo = max(0, lo)
    quiet = max(0, lo - int(QUIET * rate))
    if any(abs(v) >= level for v in samples[quiet:lo]):
        return None, "no quiet before it"
    for i in range(lo, min(hi, len(samples))):
        if abs(samples[i]) >= level:
            return i / float(rate), None
    return None, "nothing heard within %.0f ms" % (window * 1000)


def pictures_rgb(paths):
    """Pictures as rows of RGB bytes, all in one decoder run: {path: (data, width, height)}, without
    those that cannot be read."""
    paths = sorted(set(paths))
    sizes = {p: probe.probe(p) for p in paths}
    paths = [p for p in paths if sizes[p].get("width") and not sizes[p].get("error")]
    if not paths:
        return {}
    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["ffmpeg", "-nostdin", "-v", "error"]
        for p in paths:
            cmd += ["-i", p]
        for k, _ in enumerate(paths):
            cmd += ["-map", str(k), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24",
                    os.path.join(tmp, "%d.rgb" % k)]
        _run(cmd)
        out = {}
        for k, p in enumerate(paths):
            w, h = sizes[p]["width"], sizes[p]["height"]
            raw = os.path.join(tmp, "%d.rgb" % k)
            data = open(raw, "rb").read() if os.path.isfile(raw) else b""
            if len(data) == w * h * 3:
                out[p] = (data, w, h)
        return out


def _rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def _distance(px, colour):
    return abs(px[0] - colour[0]) + abs(px[1] - colour[1]) + abs(px[2] - colour[2])


def _nearest(px, palette):
    """The index of the palette colour nearest to a pixel."""
    return min(range(len(palette)), key=lambda k: _distance(px, palette[k]))


class _Classes(dict):
    """Whether a pixel's nearest palette colour is the first, remembered per colour."""

    def __init__(self, palette, first=1):
        super().__init__()
        self.palette, self.first = palette, first

    def __missing__(self, px):
        self[px] = value = _nearest(px, self.palette) < self.first
        return value


def _blend(colour, opacity, under=(255, 255, 255)):
    return tuple(round(c * opacity + u * (1 - opacity)) for c, u in zip(colour, under))


def _grow(rows, r):
    """A mask (rows of bits) grown by r pixels each way."""
    wide = []
    for row in rows:
        g = row
        for k in range(1, r + 1):
            g |= (row << k) | (row >> k)
        wide.append(g)
    out = []
    for y in range(len(wide)):
        g = 0
        for k in range(max(0, y - r), min(len(wide), y + r + 1)):
            g |= wide[k]
        out.append(g)
    return out


def _count(rows):
    return sum(bin(r).count("1") for r in rows)


def _and(a, b):
    return [x & y for x, y in zip(a, b)]


def _segment_distance(px, py, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    d2 = dx * dx + dy * dy
    t = 0.0 if d2 == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / d2))
    return math.hypot(px - a[0] - t * dx, py - a[1] - t * dy)


class FormCompare:
    """One letter form: its tracing picture's strokes mapped onto the video's pixels.

    entry is the form's record in the packaged stroke data (its picture's origin, its strokes'
    points and badges), doc the whole file (the picture's scale, the badges' sizes), tracing the
    tracing picture as pictures_rgb reads it; origin and s place the table on the video's frame."""

    def __init__(self, entry, doc, tracing, origin, s, strong, mid):
        self.origin, self.s = origin, s
        xs = [p[0] for st in entry["strokes"] for p in st["points"]]
        lo, hi = min(xs), max(xs)
        self.box = (int(origin[0] + (lo - 0.4) * s), int(origin[1] - 0.4 * s),
                    int(math.ceil(origin[0] + (hi + 0.4) * s)), int(math.ceil(origin[1] + 3.3 * s)))
        self.strong, self.mid = _rgb(strong), _rgb(mid)
        lines = [_rgb(pictures.GRID), _rgb(pictures.GRID_RED)]
        # what a pixel of either picture may be: the first entry is what is looked for
        self.traced = _Classes([self.mid, self.strong, _rgb("#FFFDF6"), (255, 255, 255)] + lines, 2)
        self.written = _Classes([self.strong, (255, 255, 255), _blend(self.mid, videos.GUIDE_OPACITY), self.mid] + lines)
        x0, y0, x1, y1 = self.box
        self.clear = self._off_badges(entry, doc["badge"])
        data, tw, th = tracing
        (ox, oy), k = entry["origin"], doc["sheet"]["scale"]
        rows = []
        for y in range(y0, y1):
            bits = 0
            ty = int(oy + (y + 0.5 - origin[1]) / s * k)
            for x in range(x0, x1):
                tx = int(ox + (x + 0.5 - origin[0]) / s * k)
                if 0 <= tx < tw and 0 <= ty < th:
                    i = (ty * tw + tx) * 3
                    if self.traced[data[i:i + 3]]:
                        bits |= 1 << (x - x0)
            rows.append(bits & self.clear[y - y0])
        self.strokes = rows
        self.near_strokes = _grow(rows, 2)

    def _off_badges(self, entry, badge):
        """Per row, the pixels clear of every numbered badge, its tail and its start dot (on both
        pictures they stand over the strokes): left out of the comparison."""
        x0, y0, x1, y1 = self.box
        s, (ox, oy) = self.s, self.origin
        edge = 4.0
        shapes = []     # (a, b, reach): everything within reach of the segment a-b
        for st in entry["strokes"]:
            centre = (ox + st["badge"][0] * s, oy + st["badge"][1] * s)
            tip = (ox + st["points"][0][0] * s, oy + st["points"][0][1] * s)
            r = badge["radius"] * s
            shapes.append((centre, centre, r * 1.25 + edge))
            shapes.append((centre, tip, r * 0.35 + edge))
            shapes.append((tip, tip, badge["tip"] * s + edge))
        rows = []
        for y in range(y0, y1):
            bits = (1 << (x1 - x0)) - 1
            for a, b, reach in shapes:
                if min(a[1], b[1]) - reach <= y + 0.5 <= max(a[1], b[1]) + reach:
                    for x in range(max(x0, int(min(a[0], b[0]) - reach)), min(x1, int(max(a[0], b[0]) + reach) + 1)):
                        if _segment_distance(x + 0.5, y + 0.5, a, b) <= reach:
                            bits &= ~(1 << (x - x0))
            rows.append(bits)
        return rows

    def ink(self, frame, width):
        """The strong-coloured pixels of a video frame inside the form's box, badges left out."""
        x0, y0, x1, y1 = self.box
        rows = []
        for y in range(y0, y1):
            bits = 0
            base = y * width * 3
            for x in range(x0, x1):
                i = base + x * 3
                if self.written[frame[i:i + 3]]:
                    bits |= 1 << (x - x0)
            rows.append(bits & self.clear[y - y0])
        return rows

    def on_strokes(self, ink):
        n = _count(ink)
        return _count(_and(ink, self.near_strokes)) / float(n) if n else 0.0

    def covers(self, ink):
        n = _count(self.strokes)
        return _count(_and(self.strokes, _grow(ink, 2))) / float(n) if n else 0.0


def check(path, kind, lesson=None, tracing=None, decode=True, gst=False, strokes=None):
    """Problems with one video, as texts. kind: "letter" (lesson given) or "alphabet"; tracing:
    each letter form's tracing picture; strokes: the packaged stroke data (parsed), whose forms
    the writing scene must follow. Without decode only the file's own structure is read (no
    decoder runs)."""
    msgs = []
    info = probe.probe(path)
    if info.get("error"):
        return ["damaged: %s" % info["error"]]
    meta = info.get("metadata") or {}
    streams = info.get("streams") or []
    if info.get("codec") != "flv":
        return ["expected an FLV video, found %s" % info.get("codec")] + (decode_problems(path) if decode else [])
    if "h264" not in streams or not ({"aac", "mp3"} & set(streams)):
        return (["expected H.264 video and AAC or MP3 sound in FLV, found %s" % streams]
                + (decode_problems(path) if decode else []))
    if not info.get("keyframe_index"):
        msgs.append("has no keyframe index in its metadata (players cannot seek it over HTTP)")
    low, high = LETTER_SECONDS if kind == "letter" else ALPHABET_SECONDS
    duration = float(meta.get("duration") or info.get("duration") or 0)
    if not low <= duration <= high:
        msgs.append("lasts %.1f s, expected %.0f to %.0f s" % (duration, low, high))
    if kind == "letter" and os.path.getsize(path) > LETTER_BYTES:
        msgs.append("is %d KB, more than %d KB" % (os.path.getsize(path) // 1024, LETTER_BYTES // 1024))
    try:
        cues = json.loads(meta.get(videos.CUES_KEY, ""))["cues"]
    except (ValueError, KeyError, TypeError):
        cues = None
        msgs.append("carries no cue list (%s) in its metadata: the names cannot be checked" % videos.CUES_KEY)
    if cues is not None:
        msgs += check_cues(cues, kind, lesson, strokes)
    if float(meta.get("framerate") or 0) < MIN_FPS:
        msgs.append("plays %s frames a second by its metadata, fewer than %d" % (meta.get("framerate"), MIN_FPS))
    if float(meta.get("width") or 0) < MIN_WIDTH:
        msgs.append("is %s pixels wide by its metadata, fewer than %d" % (meta.get("width"), MIN_WIDTH))
    if not decode:
        return msgs
    facts = stream_facts(path)
    if not facts or "video" not in facts or "audio" not in facts:
        return msgs + ["ffprobe finds no video and sound streams"] + decode_problems(path)
    v = facts["video"]
    num, _, den = (v.get("avg_frame_rate") or v.get("r_frame_rate") or "0/1").partition("/")
    fps = float(num) / float(den or 1) if float(den or 1) else 0.0
    if fps < MIN_FPS:
        msgs.append("plays %.1f frames a second, fewer than %d" % (fps, MIN_FPS))
    if int(v.get("width") or 0) < MIN_WIDTH:
        msgs.append("is %s pixels wide, fewer than %d" % (v.get("width"), MIN_WIDTH))
    if gst:
        msgs += check_gstreamer(path, streams)
    size = (int(v["width"]), int(v["height"]))
    writing = cues is not None and kind == "letter" and tracing and strokes
    ends = [c for c in cues if c[0] == "stroke"] if writing else []
    run = decode_video(path, sound=cues is not None, numbers=[c[1] for c in ends], size=size)
    if not run.ok:
        msgs.append("does not decode: %s" % run.err)
    if cues is None:
        return msgs
    times = frame_times(path)
    msgs += check_names(path, cues, times, run.samples)
    if writing:
        msgs += check_strokes(path, cues, lesson, tracing, strokes, size, run.frames)
    return msgs


def decode_problems(path):
    run = decode_video(path)
    return [] if run.ok else ["does not decode: %s" % run.err]


def expected_names(kind, lesson, lessons=None):
    if kind == "alphabet":
        return [ls.letter for ls in lessons]
    L = lesson.letter
    return [L, L, L, L] + ["%s %s" % (L, w["word"]) for w in lesson.entry["words"]] + [L]


def form_entries(strokes):
    return {f.get("form"): f for f in (strokes or {}).get("forms", []) if isinstance(f, dict)}


def check_cues(cues, kind, lesson, strokes=None):
    """The cue list follows the lesson and the packaged stroke data: every name, every stroke, in order."""
    msgs = []
    frames = [c[1] for c in cues]
    if frames != sorted(frames):
        msgs.append("cues are not in time order")
    if kind == "letter":
        names = [c[2] for c in cues if c[0] == "name"]
        want = expected_names(kind, lesson)
        if names != want:
            msgs.append("names %s, expected %s" % (names, want))
        entries = form_entries(strokes)
        got = [(c[2], c[3]) for c in cues if c[0] == "stroke"]
        count = lambda f: len(entries[f]["strokes"]) if f in entries else glyphs.stroke_count(f)
        want = [(f, k + 1) for f in (lesson.letter, lesson.lower) for k in range(count(f))]
        if got != want:
            msgs.append("strokes %s, expected %s from the stroke data" % (got, want))
    else:
        names = [c[2] for c in cues if c[0] == "name"]
        if names != [chr(ord("A") + i) for i in range(26)]:
            msgs.append("names %s, expected A to Z" % names)
    return msgs


def check_names(path, cues, times, samples):
    """Each name starts within SYNC of the frame that shows what it names; samples: the decoded
    sound from the container's time 0."""
    msgs = []
    worst = 0.0
    for c in cues:
        if c[0] != "name":
            continue
        if c[1] >= len(times):
            msgs.append("name %r at frame %d, after the last frame" % (c[2], c[1]))
            continue
        at = times[c[1]]
        heard, why = onset(samples, at)
        if heard is None:
            msgs.append("name %r at %.2f s: %s" % (c[2], at, why))
            continue
        off = heard - at
        worst = max(worst, abs(off))
        if abs(off) > SYNC:
            msgs.append("name %r starts %+.0f ms from its frame at %.2f s (at most %.0f ms)"
                        % (c[2], off * 1000, at, SYNC * 1000))
    LAST_WORST[path] = worst
    return msgs


LAST_WORST = {}   # path -> the worst name offset found, seconds (for the report)


def check_strokes(path, cues, lesson, tracing, strokes, size, frames):
    """At each stroke's end (frames: the decoded frames by number) the ink lies on the tracing
    picture's strokes; the finished form covers them."""
    msgs = []
    ends = [c for c in cues if c[0] == "stroke"]
    read = pictures_rgb(tracing[c[2]] for c in ends if c[2] in tracing)
    col = pictures.colours(lesson.number)
    entries = form_entries(strokes)
    forms = {}
    for c in ends:
        _, number, form, n, x, y, s = c
        if number not in frames:
            msgs.append("stroke %s %d: frame %d not decoded" % (form, n, number))
            continue
        if form not in entries:
            msgs.append("stroke %s %d: the stroke data has no form %r" % (form, n, form))
            continue
        if tracing.get(form) not in read:
            msgs.append("stroke %s %d: the tracing picture %s cannot be read" % (form, n, tracing.get(form)))
            continue
        if form not in forms:
            forms[form] = (FormCompare(entries[form], strokes, read[tracing[form]], (x, y), s, col["strong"],
                                       col["mid"]), 0)
        cmp, before = forms[form]
        ink = cmp.ink(frames[number], size[0])
        amount = _count(ink)
        on = cmp.on_strokes(ink)
        if on < ON_STROKES:
            msgs.append("stroke %s %d (frame %d): %.0f%% of the ink lies on the tracing picture's strokes, "
                        "expected %.0f%%" % (form, n, number, on * 100, ON_STROKES * 100))
        if amount <= before:
            msgs.append("stroke %s %d (frame %d) adds no ink" % (form, n, number))
        if n == len(entries[form]["strokes"]):
            cov = cmp.covers(ink)
            if cov < COVERS:
                msgs.append("form %s written (frame %d) covers %.0f%% of the tracing picture's strokes, "
                            "expected %.0f%%" % (form, number, cov * 100, COVERS * 100))
        forms[form] = (cmp, amount)
    return msgs


def check_gstreamer(path, streams):
    """Decoded through the elements the app's GStreamer pipeline uses: the FLV demuxer, the parsers
    (h264parse from gstreamer1.0-plugins-bad: without it H.264 in FLV never prerolls) and libav."""
    msgs = []
    have = _run(["gst-inspect-1.0", "h264parse"])
    if have.returncode != 0:
        return ["GStreamer lacks h264parse (gstreamer1.0-plugins-bad): the app cannot play H.264 in FLV"]
    audio = "aac" if "aac" in streams else "mp3"
    pipeline = ("filesrc location=%s ! flvdemux name=d d.video ! queue ! %s ! fakesink sync=false "
                "d.audio ! queue ! %s ! audioconvert ! fakesink sync=false"
                % (_gst_quote(path), GST_ELEMENTS["h264"], GST_ELEMENTS[audio]))
    out = subprocess.run(["gst-launch-1.0", "-q"] + _split(pipeline), capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        msgs.append("GStreamer (flvdemux, %s, %s) cannot play it: %s"
                    % (GST_ELEMENTS["h264"], GST_ELEMENTS[audio], (out.stderr or out.stdout).strip()[:200]))
    return msgs


def _gst_quote(path):
    return '"%s"' % path.replace('"', '\\"')


def _split(pipeline):
    import shlex
    return shlex.split(pipeline)
