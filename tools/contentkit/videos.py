"""The letter videos and the alphabet video, drawn frame by frame.

A letter's video is made of what the lessons already have: the stroke table (the strokes and
numbered badges of the tracing pictures), the lesson's word pictures and the narration voice.
A film is a list of layers over time; every frame is drawn with the pictures' own canvas, frames
that come out the same are drawn once, and the sound track is laid sample by sample on the
frames' own times. The moments at which a thing is named, and at which a stroke is complete,
travel in the file's metadata ("cues"), so that the checker can hold the file to them.

Cue list (JSON, in the metadata under CUES_KEY): {"fps": 25, "cues": [...]}, each cue
  ["name", frame, text]                      the spoken name starts on this frame
  ["stroke", frame, form, n, x, y, s]        strokes 1..n of the letter form are complete on this
                                             frame, drawn with the table's point (0, 0) at pixel
                                             (x, y) and s pixels per writing line
"""

import array
import functools
import hashlib
import json
import math
import os
import shutil
import subprocess
import wave

from . import glyphs, pictures, sounds, speech
from .draw import CONVERT, FONT_BOLD, Canvas

FPS = 25
SIZE = (640, 480)
RATE = 44100
CUES_KEY = "cues"
# The writing scene's ink is as wide as the tracing pictures' guide; its own guide shows faintly.
INK_WIDTH = pictures.SHEET_INK
GUIDE_OPACITY = 0.55
GOLD = "#FFC83D"


# ---------------------------------------------------------------- motion

def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


def ease_out(x):
    x = clamp01(x)
    return 1 - (1 - x) ** 3


def ease_in(x):
    x = clamp01(x)
    return x ** 3


def ease_in_out(x):
    x = clamp01(x)
    return x * x * (3 - 2 * x)


def ease_out_back(x, k=1.6):
    x = clamp01(x) - 1
    return 1 + (k + 1) * x ** 3 + k * x ** 2


def bump(x):
    """0 -> 1 -> 0 over x in [0, 1], smoothly."""
    return math.sin(math.pi * clamp01(x)) if 0 < x < 1 else 0.0


# ---------------------------------------------------------------- pictures used as sprites

class Sprites:
    """Pictures drawn once and placed on many frames; faded copies made on demand."""

    def __init__(self, work):
        self.work = os.path.join(work, "sprites")
        os.makedirs(self.work, exist_ok=True)
        self._faded = {}

    def path(self, name):
        return os.path.join(self.work, name + ".png")

    def canvas(self, name, canvas):
        out = self.path(name)
        canvas.save(out, self.work, "png")
        return out

    def faded(self, path, alpha):
        alpha = round(clamp01(alpha) * 10) / 10.0
        if alpha >= 1:
            return path
        key = (path, alpha)
        if key not in self._faded:
            out = "%s.a%02d.png" % (path[:-4], int(alpha * 10))
            if not os.path.exists(out):
                subprocess.run([CONVERT, path, "-channel", "A", "-evaluate", "multiply", "%.1f" % alpha,
                                "+channel", "-strip", out], check=True)
            self._faded[key] = out
        return self._faded[key]


def put(c, x, y, w, h, path):
    """A picture with its top left at (x, y); nothing when it lies wholly off the frame."""
    w, h = int(round(w)), int(round(h))
    if w < 1 or h < 1 or x >= SIZE[0] - 0.5 or y >= SIZE[1] - 0.5 or x + w <= 0.5 or y + h <= 0.5:
        return
    c.image(x, y, w, h, path)


def place(c, path, cx, cy, w, h, scale=1.0):
    """A picture centred on (cx, cy), scaled about its centre."""
    put(c, cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale, path)


def star(c, cx, cy, r, colour, opacity=1.0):
    c.polygon(pictures._star(cx, cy, r), colour, opacity=opacity, stroke="#FFFFFF", width=max(1.0, r * 0.12))


# ---------------------------------------------------------------- the film

class Film:
    """Layers over time and sound clips on a timeline of whole frames."""

    def __init__(self, work, name, size=SIZE, fps=FPS):
        self.work = os.path.join(work, "film_" + name)
        os.makedirs(self.work, exist_ok=True)
        self.name = name
        self.w, self.h = size
        self.fps = fps
        self.background = None
        self.layers = []
        self.clips = []           # (time, wav, gain)
        self.cues = []
        self.frames = 0

    def frame(self, t):
        return int(round(t * self.fps))

    def snap(self, t):
        return self.frame(t) / float(self.fps)

    def layer(self, start, end, draw, z=0):
        """draw(canvas, seconds since start) on every frame from start until end."""
        self.layers.append((z, len(self.layers), start, end, draw))

    def sound(self, t, wav, gain=1.0):
        self.clips.append((t, wav, gain))

    def name_at(self, t, wav, text):
        """The spoken name starts exactly on a frame: the frame that shows what it names."""
        t = self.snap(t)
        self.sound(t, wav)
        self.cues.append(["name", self.frame(t), text])
        return t

    def stroke_done(self, t, form, n, origin, s):
        self.cues.append(["stroke", self.frame(t), form, n, round(origin[0], 3), round(origin[1], 3), s])

    def finish(self, t):
        self.frames = self.frame(t) + 1

    @property
    def duration(self):
        return self.frames / float(self.fps)

    def cue_text(self):
        return json.dumps({"fps": self.fps, "cues": self.cues}, separators=(",", ":"))

    # -------------------------------------------------------- pictures
    def canvas_at(self, i):
        t = i / float(self.fps)
        c = Canvas(self.w, self.h)
        if self.background:
            c.image(0, 0, self.w, self.h, self.background)
        for _, _, start, end, draw in sorted(self.layers, key=lambda l: (l[0], l[1])):
            if start <= t < end:
                draw(c, t - start)
        return c

    def render(self):
        """Every frame as a picture in a numbered sequence; each distinct frame drawn once."""
        frames_dir = os.path.join(self.work, "drawn")
        seq = os.path.join(self.work, "seq")
        for d in (frames_dir, seq):
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d)
        drawn = {}
        for i in range(self.frames):
            text = "\n".join(self.canvas_at(i).ops) + "\n"
            key = hashlib.sha1(text.encode("utf-8")).hexdigest()[:20]
            png = os.path.join(frames_dir, key + ".png")
            if key not in drawn:
                mvg = os.path.join(frames_dir, key + ".mvg")
                with open(mvg, "w", encoding="utf-8") as f:
                    f.write(text)
                # a low zlib level: these pictures live only until the encoder has read them
                subprocess.run([CONVERT, "-background", "white", "mvg:" + mvg, "-alpha", "off",
                                "-quality", "10", "PNG24:" + png], check=True)
                os.remove(mvg)
                drawn[key] = png
            os.link(png, os.path.join(seq, "%05d.png" % i))
        return seq, len(drawn)

    # -------------------------------------------------------- sound
    def track(self, out_wav):
        """The sound track: every clip at its sample, as long as the pictures."""
        n = int(round(self.duration * RATE))
        mix = [0.0] * n
        cache = {}
        for t, wav, gain in self.clips:
            if wav not in cache:
                samples, rate = speech.read_samples(wav)
                if rate != RATE:
                    raise ValueError("%s: %d Hz, expected %d" % (wav, rate, RATE))
                cache[wav] = samples
            at = int(round(t * RATE))
            for k, v in enumerate(cache[wav][:max(0, n - at)]):
                mix[at + k] += v * gain
        write_wav(out_wav, mix)

    def encode(self, out, crf=27):
        seq, _ = self.render()
        wav = os.path.join(self.work, "track.wav")
        self.track(wav)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        tmp = out + ".part.flv"
        cmd = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y",
               "-framerate", str(self.fps), "-i", os.path.join(seq, "%05d.png"), "-i", wav,
               "-map", "0:v", "-map", "1:a",
               "-c:v", "libx264", "-preset", "veryslow", "-tune", "animation", "-crf", str(crf),
               "-pix_fmt", "yuv420p", "-profile:v", "high", "-level", "3.0",
               # a keyframe every two seconds: seeking lands close to where the child let go
               "-g", str(2 * self.fps), "-keyint_min", str(self.fps),
               "-c:a", "aac", "-b:a", "48k", "-ar", str(RATE), "-ac", "1",
               "-threads", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
               "-map_metadata", "-1", "-metadata", "%s=%s" % (CUES_KEY, self.cue_text()),
               # a keyframe index in the metadata: players seek over HTTP by it
               "-flvflags", "add_keyframe_index", "-f", "flv", tmp]
        subprocess.run(cmd, check=True)
        os.replace(tmp, out)
        shutil.rmtree(self.work, ignore_errors=True)


def write_wav(path, samples):
    data = array.array("h", (int(max(-32767, min(32767, round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def wav_seconds(path):
    samples, rate = speech.read_samples(path)
    return len(samples) / float(rate)


# ---------------------------------------------------------------- sounds of the films

class Voice:
    """Spoken texts as WAV clips at the films' rate, each starting at its first sound."""

    def __init__(self, work):
        self.work = os.path.join(work, "voice")
        os.makedirs(self.work, exist_ok=True)

    def path(self, text):
        return os.path.join(self.work, hashlib.sha1(text.encode("utf-8")).hexdigest()[:16] + ".wav")

    def make(self, text):
        out = self.path(text)
        if os.path.exists(out):
            return out
        engine, voice = speech.VOICE
        raw, norm = out + ".raw.wav", out + ".n.wav"
        speech.synth(engine, voice, text, raw)
        speech.normalise(raw, norm, rate=RATE, pad=(0.1, 0.05))
        speech.trim_lead(norm, out + ".t.wav")
        os.replace(out + ".t.wav", out)
        os.remove(raw)
        os.remove(norm)
        return out

    def get(self, text):
        out = self.make(text)
        return out, wav_seconds(out)


class Notes:
    """Synthesised notes (sounds.tone) at the films' rate, made once each."""

    def __init__(self, work):
        self.work = os.path.join(work, "notes")
        os.makedirs(self.work, exist_ok=True)

    def get(self, note, dur, kind, down_db):
        out = os.path.join(self.work, "%s_%s_%d_%d.wav" % (kind, note, int(dur * 1000), down_db))
        if not os.path.exists(out):
            sounds.tone(out, note, dur, kind, -down_db)
        return out


# ---------------------------------------------------------------- a letter's film

CARD_S = 110          # pixels per writing line of the letter card
WRITE_MAX_S = 100     # ... of the writing scene, at most
WRITE_GAP = 0.9       # between the capital and the small letter, in writing lines
SPRITE_Q = 1.25       # sprites are drawn this much larger than shown, for a crisp pulse


def writing_layout(lesson):
    """The writing scene: for each form (capital, small) the pixel of the table's (0, 0), and the scale."""
    up, low = lesson.letter, lesson.lower
    wu, wl = pictures.glyph_width(up), pictures.glyph_width(low)
    total = wu + WRITE_GAP + wl
    s = min(WRITE_MAX_S, int((SIZE[0] - 120) / total))
    x0 = (SIZE[0] - total * s) / 2
    y_top = (SIZE[1] - 3 * s) / 2
    forms = []
    for letter, x_left in ((up, x0), (low, x0 + (wu + WRITE_GAP) * s)):
        lo, _ = glyphs.bounds(letter)
        forms.append((letter, (x_left - lo * s, y_top)))
    return forms, s


def _pair_sprite(sprites, lesson, col, s):
    """The capital and small letter side by side, drawn large, on a transparent picture."""
    q = s * SPRITE_Q
    up, low = lesson.letter, lesson.lower
    wide = (pictures.glyph_width(up) + 0.55 + pictures.glyph_width(low)) * q
    w, h = int(wide + q * 0.8), int(3.4 * q)
    c = Canvas(w, h)
    pictures.draw_pair(c, lesson.letter, w / 2, 0.2 * q, q, col["strong"], q * 0.3)
    return sprites.canvas("pair_%s" % lesson.letter, c), w / SPRITE_Q, h / SPRITE_Q


def pair_centre(lesson, s, ph):
    """Where the pair's picture stands so that the letters, descenders and all, sit in the middle."""
    bottom = max(y for form in (lesson.letter, lesson.lower) for st in _strokes(form) for _, y in st)
    line0 = SIZE[1] / 2 - bottom * s / 2
    return SIZE[0] / 2, line0 - 0.2 * s + ph / 2


def _pencil_sprite(sprites, emoji_cache, height=72):
    """The pencil, turned so that its tip points down to the left (a right hand writes)."""
    path, w, h = emoji_cache.get("✏", height * 2)
    out = sprites.path("pencil")
    if not os.path.exists(out):
        subprocess.run([CONVERT, path, "-flop", "-strip", out], check=True)
    # the tip of the flopped pencil, as a share of the picture's width and height
    return out, w / 2.0, h / 2.0, (0.085, 0.96)


_badges = functools.lru_cache(maxsize=None)(glyphs.badges)
_strokes = functools.lru_cache(maxsize=None)(glyphs.strokes)


def _guide(c, letter, origin, s, col):
    """A letter form to be written: its light strokes with dashed middles."""
    tf = lambda p: (origin[0] + p[0] * s, origin[1] + p[1] * s)
    strokes = [[tf(p) for p in st] for st in glyphs.strokes(letter)]
    width = s * INK_WIDTH
    for pts in strokes:
        if len(pts) == 1:
            c.circle(pts[0][0], pts[0][1], width * 0.6, col["mid"], opacity=GUIDE_OPACITY)
        else:
            c.polyline(pts, col["mid"], width, opacity=GUIDE_OPACITY)
    for pts in strokes:
        if len(pts) > 1:
            c.polyline(pts, "#FFFFFF", max(2, s * 0.03), dash=(s * 0.09, s * 0.09), cap="butt")


def _badge(c, letter, k, origin, s, col, scale=1.0, lit=True):
    """Stroke k's number where the tracing picture has it, its tail to a dot on the stroke's start:
    lit in the strong colour, or waiting in white."""
    centre, tip = _badges(letter)[k]
    x, y = origin[0] + centre[0] * s, origin[1] + centre[1] * s
    tx, ty = origin[0] + tip[0] * s, origin[1] + tip[1] * s
    r = glyphs.BADGE_RADIUS * s
    rr = r * scale
    edge = max(2.0, s * 0.03)
    fill, ink, number = (col["strong"], "#FFFFFF", "#FFFFFF") if lit else ("#FFFFFF", col["mid"], "#B8B8B8")
    c.polyline([(x, y), (tx, ty)], "#FFFFFF", r * 0.7 + 2 * edge)
    c.circle(tx, ty, glyphs.BADGE_TIP_RADIUS * s + edge, "#FFFFFF")
    c.polyline([(x, y), (tx, ty)], fill if lit else ink, r * 0.7)
    c.circle(tx, ty, glyphs.BADGE_TIP_RADIUS * s, fill if lit else ink)
    c.circle(x, y, rr, fill, stroke=ink if not lit else "#FFFFFF", width=edge)
    c.text(x, y + rr * 0.47, str(k + 1), int(round(rr * 1.37)), number)


def _partial(pts, dist):
    """The first dist of a polyline."""
    if dist <= 0:
        return pts[:1]
    out = [pts[0]]
    run = 0.0
    for a, b in zip(pts, pts[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        if run + d >= dist:
            t = (dist - run) / d if d else 0
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            return out
        out.append(b)
        run += d
    return out


def _ink(c, pts_units, origin, s, col, share, dx=0.0):
    """A stroke written up to a share of its length, in the lessons' strong colour."""
    tf = lambda p: (origin[0] + dx + p[0] * s, origin[1] + p[1] * s)
    width = s * INK_WIDTH
    if len(pts_units) == 1:
        if share > 0:
            x, y = tf(pts_units[0])
            c.circle(x, y, width * 0.6 * min(1.0, share), col["strong"])
        return None
    pts = _partial([tf(p) for p in pts_units], glyphs.length(pts_units) * s * share)
    if len(pts) > 1:
        c.polyline(pts, col["strong"], width)
    return pts[-1]


# The strokes' numbers, said as they light.
NUMBERS = ["One.", "Two.", "Three.", "Four.", "Five.", "Six."]


def stroke_seconds(pts):
    """A child's pace: longer strokes take longer, none is rushed."""
    if len(pts) == 1:
        return 0.4
    return min(2.0, 0.55 + 0.45 * glyphs.length(pts))


class LetterFilm:
    """A letter's video: the card named twice, the writing, the three words, a cheerful end."""

    def __init__(self, lesson, name_spelling, voice, notes, sprites, emoji_cache, word_cards, work):
        self.ls, self.col = lesson, pictures.colours(lesson.number)
        self.voice, self.notes, self.sprites, self.emoji = voice, notes, sprites, emoji_cache
        self.name_text = "%s." % name_spelling
        self.name_spelling = name_spelling
        self.word_cards = word_cards
        self.film = Film(work, lesson.letter)

    def build(self):
        f, col = self.film, self.col
        bg = Canvas(*SIZE)
        pictures._frame(bg, col, SIZE[0], SIZE[1], margin=16, radius=32)
        f.background = self.sprites.canvas("bg_%s" % self.ls.letter, bg)
        t = self.card(0.0)
        t = self.writing(t)
        t = self.words(t)
        t = self.ending(t)
        f.finish(t)
        return f

    # -------------------------------------------------------- 1: the letter card, named twice
    def card(self, t0):
        f = self.film
        pair, pw, ph = _pair_sprite(self.sprites, self.ls, self.col, CARD_S)
        name, d = self.voice.get(self.name_text)
        cx, cy = pair_centre(self.ls, CARD_S, ph)
        first = f.name_at(t0 + 0.72, name, self.ls.letter)
        second = f.name_at(first + d + 0.8, name, self.ls.letter)
        leave = f.snap(second + d + 0.45)
        out = 0.45

        def draw(c, t):
            scale = 0.3 + 0.7 * ease_out_back(t / 0.55)
            for at in (first, second):
                scale *= 1 + 0.1 * bump((t - (at - t0)) / 0.4)
            y = cy
            if t >= leave - t0:
                k = ease_in((t - (leave - t0)) / out)
                scale *= 1 - 0.6 * k
                y = cy - k * 300
            place(c, pair, cx, y, pw, ph, scale)
        f.layer(t0, leave + out, draw, z=1)
        return leave

    # -------------------------------------------------------- 2: written stroke by stroke
    def writing(self, t0):
        f, col = self.film, self.col
        forms, s = writing_layout(self.ls)
        pencil, pw, ph, tip = _pencil_sprite(self.sprites, self.emoji)
        name, d = self.voice.get(self.name_text)
        # the board: the four lines and the capital's guide; the small letter's guide comes later
        board = Canvas(*SIZE)
        y_top = forms[0][1][1]
        pictures.four_lines(board, 40, SIZE[0] - 40, y_top, s, width=3)
        _guide(board, forms[0][0], forms[0][1], s, col)
        board_png = self.sprites.canvas("board_%s" % self.ls.letter, board)
        small = Canvas(*SIZE)
        _guide(small, forms[1][0], forms[1][1], s, col)
        small_png = self.sprites.canvas("small_%s" % self.ls.letter, small)

        slide_in = 0.55
        t = f.snap(t0 + slide_in)
        plan = []          # (form index, stroke index, points, start, end)
        names = []
        small_at = None
        for fi, (letter, origin) in enumerate(forms):
            if fi == 1:
                small_at = t
                t += 0.5
            for k, pts in enumerate(glyphs.strokes(letter)):
                start = f.snap(t + 0.35)
                end = f.snap(start + stroke_seconds(pts))
                # the number is said as it lights
                f.sound(start - 0.35, self.voice.get(NUMBERS[k])[0], 0.8)
                plan.append((fi, k, pts, start, end))
                f.stroke_done(end, letter, k + 1, origin, s)
                t = end + 0.3
            at = f.name_at(t + 0.1, name, self.ls.letter)
            names.append((fi, at))
            t = at + d + 0.55
        leave = f.snap(t)
        out = 0.55
        end_all = leave + out

        def shift(t):
            """The board slides in from the right and out to the left."""
            if t < slide_in:
                return (1 - ease_out(t / slide_in)) * SIZE[0]
            if t >= leave - t0:
                return -ease_in((t - (leave - t0)) / out) * SIZE[0]
            return 0.0

        def draw(c, t):
            dx = shift(t)
            now = f.snap(t0 + t)   # exactly the frame's time: cues fall on frames
            put(c, dx, 0, SIZE[0], SIZE[1], board_png)
            if now >= small_at:
                put(c, dx, 0, SIZE[0], SIZE[1], self.sprites.faded(small_png, (now - small_at) / 0.4))
            tip_at = None
            for fi, k, pts, start, end in plan:
                letter, origin = forms[fi]
                share = 0 if now < start else 1 if now >= end else ease_in_out((now - start) / (end - start))
                end_pt = _ink(c, pts, origin, s, col, share, dx)
                if start - 0.25 <= now < end:
                    tip_at = end_pt if end_pt and share > 0 else (
                        origin[0] + dx + pts[0][0] * s, origin[1] + pts[0][1] * s)
            # the named letter shines and sparkles
            for fi, at in names:
                x = (now - at) / 0.6
                if 0 <= x < 1:
                    letter, origin = forms[fi]
                    self._shine(c, letter, (origin[0] + dx, origin[1]), s, x)
            # the numbers over the strokes: each lights as its stroke is drawn, and stays lit
            for fi, k, pts, start, end in plan:
                letter, origin = forms[fi]
                if fi == 1 and now < small_at:
                    continue
                o = (origin[0] + dx, origin[1])
                if now >= start - 0.35:
                    _badge(c, letter, k, o, s, col, 1 + 0.3 * bump((now - (start - 0.35)) / 0.5))
                else:
                    _badge(c, letter, k, o, s, col, lit=False)
            if tip_at:
                put(c, tip_at[0] - pw * tip[0], tip_at[1] - ph * tip[1], pw, ph, pencil)
        f.layer(t0, end_all, draw, z=2)
        return leave

    def _shine(self, c, letter, origin, s, x):
        glow = bump(x)
        for pts in _strokes(letter):
            pp = [(origin[0] + p[0] * s, origin[1] + p[1] * s) for p in pts]
            if len(pp) > 1:
                c.polyline(pp, "#FFFFFF", s * INK_WIDTH * 0.35, opacity=0.7 * glow)
        lo, hi = glyphs.bounds(letter)
        cx = origin[0] + (lo + hi) / 2 * s
        for i in range(6):
            a = math.radians(90 + 60 * i)
            r = s * (0.9 + 0.5 * ease_out(x)) + (hi - lo) * s * 0.25
            star(c, cx + r * math.cos(a), origin[1] + 1.1 * s - r * math.sin(a) * 0.8,
                 s * 0.2 * glow + 1, GOLD, opacity=glow)

    # -------------------------------------------------------- 3: the lesson's words
    def words(self, t0):
        f = self.film
        slide = 0.6
        t = t0
        shows = []
        for i, word in enumerate(self.ls.entry["words"]):
            line, d = self.voice.get("%s is for %s." % (self.name_spelling, word["word"]))
            land = f.name_at(t + slide, line, "%s %s" % (self.ls.letter, word["word"]))
            shows.append((self.word_cards[i], t, land))
            t = land + d + 0.8
        leave = f.snap(t)

        def card_layer(path, start, land, nxt):
            def draw(c, tt):
                now = f.snap(start + tt)
                if now < land:
                    x = (1 - ease_out((now - start) / slide)) * SIZE[0]
                elif now >= nxt:
                    x = -ease_in((now - nxt) / slide) * SIZE[0]
                else:
                    x = 0.0
                scale = 1 + 0.035 * bump((now - land) / 0.35)
                place(c, path, SIZE[0] / 2 + x, SIZE[1] / 2, SIZE[0], SIZE[1], scale)
            return draw
        for i, (path, start, land) in enumerate(shows):
            nxt = shows[i + 1][1] if i + 1 < len(shows) else leave
            f.layer(start, nxt + slide, card_layer(path, start, land, nxt), z=3)
        return leave

    # -------------------------------------------------------- 4: a cheerful end
    def ending(self, t0):
        f = self.film
        pair, pw, ph = _pair_sprite(self.sprites, self.ls, self.col, CARD_S)
        name, d = self.voice.get(self.name_text)
        for k, note in enumerate(("C5", "E5", "G5", "C6")):
            f.sound(t0 + 0.35 + 0.1 * k, self.notes.get(note, 0.5 if k < 3 else 0.8, "bell", 14), 0.7)
        at = f.name_at(t0 + 1.6, name, self.ls.letter)
        end = f.snap(at + d + 1.3)
        cx, cy = pair_centre(self.ls, CARD_S, ph)
        colours = [p["strong"] for p in pictures.PALETTE]

        def draw(c, t):
            now = f.snap(t0 + t)   # exactly the frame's time: cues fall on frames
            pop = ease_out_back((t - 0.3) / 0.6)
            # stars burst from behind the letters, then twinkle where they land
            for i in range(10):
                a = math.radians(i * 36 + 18)
                r = 60 + 190 * ease_out((t - 0.35) / 0.9)
                rr = 15 + 3 * math.sin(t * 6 + i)
                star(c, SIZE[0] / 2 + r * math.cos(a), SIZE[1] / 2 - r * math.sin(a) * 0.72,
                     rr * clamp01((t - 0.35) / 0.2),
                     colours[i % len(colours)])
            scale = (0.2 + 0.8 * pop) * (1 + 0.12 * bump((now - at) / 0.45))
            if t >= 0.3:
                place(c, pair, cx, cy, pw, ph, scale)
        f.layer(t0, end + 1, draw, z=0)
        return end


def letter_film(lesson, name_spelling, voice, notes, sprites, emoji_cache, word_cards, work):
    return LetterFilm(lesson, name_spelling, voice, notes, sprites, emoji_cache, word_cards, work).build()


# ---------------------------------------------------------------- the alphabet film

BEAT = 0.5                # seconds: one letter to a bar of four beats
TITLE = 1.6               # the title stands in silence before the tune starts
# The alphabet song's tune (traditional), two notes to a bar after the letter's name; a held
# note fills both beats. The bar's first beat is the name's.
BARS = ("C5 C5|G5 G5|A5 A5|G5|F5 F5|E5 E5|D5 D5|C5|G5 G5|F5 F5|E5 E5|D5|"
        "G5 G5|F5 F5|E5 E5|D5|C5 C5|G5 G5|A5 A5|G5|F5 F5|E5 E5|D5 D5|C5|D5 D5|C5").split("|")
CHORD_ROOT = {"C": "C3", "D": "G2", "E": "C3", "F": "F2", "G": "C3", "A": "F2"}


def alphabet_film(lessons, names, ui, voice, notes, sprites, cell_pictures, work):
    """All letters in order, each shown and named on the first beat of its bar of the tune."""
    f = Film(work, "ABC")
    blue = pictures.APP_BLUE
    bg = Canvas(*SIZE, background=blue)
    for fx, fy, fr in [(0.1, 0.12, 0.07), (0.9, 0.16, 0.09), (0.08, 0.8, 0.08), (0.92, 0.78, 0.05),
                       (0.5, 0.05, 0.03)]:
        bg.circle(SIZE[0] * fx, SIZE[1] * fy, SIZE[1] * fr, "#FFFFFF", opacity=0.14)
    f.background = sprites.canvas("bg_abc", bg)

    # the title: three tiles pop in, the caption under them; silence
    def title(c, t):
        # gone before the first card comes in
        k = 1 - ease_in((t - (TITLE - 0.8)) / 0.35)
        for i, letter in enumerate("ABC"):
            pop = ease_out_back((t - 0.15 * i) / 0.5) * k
            if pop <= 0.01:
                continue
            x = SIZE[0] / 2 + (i - 1) * 150
            r = 62 * pop
            c.circle(x, 190, r, "#FFFFFF")
            s = 34 * pop
            pictures.draw_glyph(c, letter, x - pictures.glyph_width(letter) * s / 2, 190 - s, s,
                                pictures.PALETTE[i * 2]["strong"], s * 0.32)
        if t > 0.45 and k > 0.05:
            c.text(SIZE[0] / 2, 330, ui["abcVideo"]["caption"], int(40 * k), "#FFFFFF")
    f.layer(0, TITLE, title, z=1)

    bar = 4 * BEAT
    downbeats = []
    for k, ls in enumerate(lessons):
        wav, _ = voice.get("%s." % names[k])
        downbeats.append(f.name_at(TITLE + k * bar, wav, ls.letter))
        # the tune: the bar's notes on its second and third beats, the bass under them
        tokens = BARS[k].split()
        root = CHORD_ROOT[tokens[0][0]]
        f.sound(downbeats[-1] + BEAT, notes.get(root, 0.9, "bass", 12), 0.4)
        if len(tokens) == 2:
            for j, note in enumerate(tokens):
                f.sound(downbeats[-1] + BEAT * (1 + j), notes.get(note, 0.42, "pluck", 8), 0.3)
        else:
            f.sound(downbeats[-1] + BEAT, notes.get(tokens[0], 0.9, "pluck", 8), 0.3)
    end_at = TITLE + len(lessons) * bar
    for note in ("C4", "E4", "G4", "C5"):
        f.sound(end_at, notes.get(note, 1.6, "bell", 16), 0.6)
    f.sound(end_at, notes.get("C3", 1.6, "bass", 12), 0.55)

    cell = 280
    enter = 0.45

    def card_layer(k):
        path = cell_pictures[k]
        land = downbeats[k]
        leave = land + bar - enter

        def draw(c, tt):
            now = f.snap(land - enter + tt)
            if now < land:
                x = SIZE[0] / 2 + (1 - ease_out_back((now - land + enter) / enter, 1.2)) * 480
            elif now >= leave:
                x = SIZE[0] / 2 - ease_in((now - leave) / enter) * 480
            else:
                x = SIZE[0] / 2
            # a bounce on every beat, the biggest on the name's
            beat = (now - land) / BEAT
            scale = 1.0
            if 0 <= beat < 3:
                scale += (0.07 if beat < 1 else 0.03) * bump((beat % 1) / 0.6)
            place(c, path, x, 205, cell, cell, scale)
        return land - enter, leave + enter, draw
    for k in range(len(lessons)):
        start, stop, draw = card_layer(k)
        f.layer(start, stop, draw, z=2)

    # the strip of all letters: the one named lit, those named before coloured
    letters = [ls.letter for ls in lessons]
    step = (SIZE[0] - 60) / len(letters)

    def strip(c, t):
        now = f.snap(TITLE + t)
        c.rect(22, 396, SIZE[0] - 22, 452, "#FFFFFF", r=26, opacity=0.92)
        for k, letter in enumerate(letters):
            x = 30 + step * (k + 0.5)
            since = now - downbeats[k]
            if now >= end_at:
                wave = bump((now - end_at - 0.06 * k) / 0.5)
                colour, size = pictures.colours(k + 1)["strong"], 24 + 10 * wave
            elif since >= bar or (since >= 0 and k == len(letters) - 1):
                colour, size = pictures.colours(k + 1)["strong"], 24
            elif since >= 0:
                colour, size = pictures.colours(k + 1)["strong"], 24 + 12 * bump(since / 0.5) + 6
            else:
                colour, size = "#B7C3CF", 22
            c.text(x, 433 + (size - 24) * 0.35, letter, int(size), colour, font=FONT_BOLD)
    f.layer(TITLE - 0.3, end_at + 3.0, strip, z=3)

    # the end: the three tiles again, and every letter jumps in a wave
    def finale(c, t):
        for i, letter in enumerate("ABC"):
            pop = ease_out_back((t - 0.12 * i) / 0.5)
            x = SIZE[0] / 2 + (i - 1) * 150
            r = 62 * pop
            if r > 1:
                c.circle(x, 200, r, "#FFFFFF")
                s = 34 * pop
                pictures.draw_glyph(c, letter, x - pictures.glyph_width(letter) * s / 2, 200 - s, s,
                                    pictures.PALETTE[i * 2]["strong"], s * 0.32)
    f.layer(end_at, end_at + 3.0, finale, z=1)
    f.finish(end_at + 2.6)
    return f
