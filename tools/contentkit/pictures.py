"""The picture designs: lesson pictures, chart cells, tracing sheets, controls,
stars, rating prompts and launch images, all in one flat, bright style."""

import math

from . import glyphs
from .draw import FONT, FONT_BOLD, Canvas, text_width

PALETTE = [
    {"strong": "#F25F5C", "light": "#FFE8E6", "mid": "#FFB8B3"},
    {"strong": "#F28C28", "light": "#FFF0DC", "mid": "#FFCB8E"},
    {"strong": "#E0A100", "light": "#FFF6D1", "mid": "#FFE07A"},
    {"strong": "#2FA84F", "light": "#E4F7E8", "mid": "#A8E2B6"},
    {"strong": "#1F96D8", "light": "#DFF2FB", "mid": "#A3D7F2"},
    {"strong": "#5B6EE8", "light": "#E7EAFF", "mid": "#B7C1FA"},
    {"strong": "#B450D0", "light": "#F6E7FB", "mid": "#DFB3EC"},
]
APP_BLUE = "#1F96D8"
APP_LIGHT_BLUE = "#41C4F4"
INK = "#3A3A3A"
SOFT_INK = "#6B6B6B"
GRID = "#9EC3E0"
GRID_RED = "#EF8F8F"


def colours(number):
    return PALETTE[(number - 1) % len(PALETTE)]


# ---------------------------------------------------------------- letters

def glyph_width(letter):
    lo, hi = glyphs.bounds(letter)
    return hi - lo


def draw_glyph(c, letter, x_left, y_top, s, colour, width):
    """A letter as solid pen strokes; x_left is the left edge of its shape."""
    lo, _ = glyphs.bounds(letter)
    for pts in glyphs.strokes(letter):
        pp = [(x_left + (x - lo) * s, y_top + y * s) for x, y in pts]
        if len(pp) == 1:
            c.circle(pp[0][0], pp[0][1], width * 0.62, colour)
        else:
            c.polyline(pp, colour, width)


def draw_pair(c, letter, cx, y_top, s, colour, width, gap=0.55):
    """Capital and small form side by side, centred on cx."""
    up, low = letter.upper(), letter.lower()
    total = (glyph_width(up) + gap + glyph_width(low)) * s
    x = cx - total / 2
    draw_glyph(c, up, x, y_top, s, colour, width)
    draw_glyph(c, low, x + (glyph_width(up) + gap) * s, y_top, s, colour, width)


def four_lines(c, x0, x1, y_top, s, width=3):
    for k in range(4):
        c.polyline([(x0, y_top + k * s), (x1, y_top + k * s)], GRID_RED if k == 2 else GRID, width,
                   cap="butt")


def word_text(c, word, cx, baseline, size, first_colour, rest_colour=INK):
    """A word centred on cx with its first letter in colour."""
    first, rest = word[0], word[1:]
    w_all = text_width(word, size)
    w_first = text_width(first, size)
    x = cx - w_all / 2
    c.text(x, baseline, first, size, first_colour, anchor="start")
    if rest:
        c.text(x + w_first, baseline, rest, size, rest_colour, anchor="start")


# ---------------------------------------------------------------- drawings

def draw_art(c, name, cx, top, height):
    if name == "xylophone":
        bars = ["#F25F5C", "#F28C28", "#E0A100", "#2FA84F", "#1F96D8", "#5B6EE8", "#B450D0"]
        width = height * 1.15
        x0 = cx - width / 2
        bar_w = width / len(bars) * 0.78
        step = width / len(bars)
        mid = top + height * 0.5
        c.polygon([(x0 - 10, mid - height * 0.30), (x0 + width + 10, mid - height * 0.18),
                   (x0 + width + 10, mid - height * 0.12), (x0 - 10, mid - height * 0.24)], "#8D6E63")
        c.polygon([(x0 - 10, mid + height * 0.24), (x0 + width + 10, mid + height * 0.12),
                   (x0 + width + 10, mid + height * 0.18), (x0 - 10, mid + height * 0.30)], "#8D6E63")
        for i, col in enumerate(bars):
            h = height * (0.78 - 0.06 * i)
            bx = x0 + i * step + (step - bar_w) / 2
            c.rect(bx, mid - h / 2, bx + bar_w, mid + h / 2, col, r=10)
            c.circle(bx + bar_w / 2, mid - h / 2 + 18, 5, "#FFFFFF", opacity=0.85)
            c.circle(bx + bar_w / 2, mid + h / 2 - 18, 5, "#FFFFFF", opacity=0.85)
        for (sx, sy, ex, ey) in [(cx - 40, top + height * 0.02, cx + 40, top + height * 0.38),
                                 (cx + 120, top + height * 0.02, cx + 60, top + height * 0.40)]:
            c.polyline([(sx, sy), (ex, ey)], "#A1887F", 10)
            c.circle(sx, sy, 20, "#F25F5C")
            c.circle(sx - 6, sy - 6, 6, "#FFFFFF", opacity=0.7)
    elif name == "zero":
        r_x, r_y = height * 0.32, height * 0.46
        cy = top + height / 2
        c.ellipse(cx + 8, cy + 10, r_x + 36, r_y + 36, "#000000", opacity=0.08)
        c.ellipse(cx, cy, r_x + 36, r_y + 36, "#5B6EE8")
        c.ellipse(cx, cy, r_x - 36, r_y - 36, "#FFFFFF")
        c.ellipse(cx - r_x * 0.55, cy - r_y * 0.55, 16, 26, "#FFFFFF", opacity=0.55)
    else:
        raise ValueError("no drawing called " + name)


def draw_picture(c, emoji_cache, word, cx, top, height):
    if "art" in word:
        draw_art(c, word["art"], cx, top, height)
        return
    path, w, h = emoji_cache.get(word["emoji"], height)
    c.image(cx - w / 2, top, w, h, path)


# ---------------------------------------------------------------- lesson pictures

def _frame(c, col, w, h, margin=20, radius=40):
    c.rect(0, 0, w, h, col["light"])
    for i, (x, y, r) in enumerate([(38, h - 40, 9), (70, h - 22, 5), (w - 44, 40, 10), (w - 76, 22, 6),
                                   (w - 30, h - 70, 7)]):
        c.circle(x, y, r, col["mid"])
    c.rect(margin, margin, w - margin, h - margin, "#FFFFFF", r=radius, stroke=col["strong"], width=6)


def lesson_card(lesson, emoji_cache, out, work, size=(800, 600)):
    """Picture 0 of a lesson: the letter in its four lines, and the lesson's words."""
    w, h = size
    col = colours(lesson.number)
    c = Canvas(w, h)
    _frame(c, col, w, h)
    s = 92
    y_top = 58
    four_lines(c, 110, w - 110, y_top, s)
    draw_pair(c, lesson.letter, w / 2, y_top, s, col["strong"], s * 0.3)
    words = lesson.entry["words"]
    step = (w - 160) / len(words)
    for i, word in enumerate(words):
        cx = 80 + step * (i + 0.5)
        draw_picture(c, emoji_cache, word, cx, 372, 118)
        word_text(c, word["word"], cx, 540, 34, col["strong"])
        c.text(cx, 570, word["zh"], 22, SOFT_INK, font=FONT)
    c.save(out, work, "png8")


def lesson_word(lesson, word, emoji_cache, out, work, size=(800, 600)):
    """A word picture: the word's drawing, the word with its first letter in colour, the Chinese."""
    w, h = size
    col = colours(lesson.number)
    c = Canvas(w, h)
    _frame(c, col, w, h)
    c.circle(96, 96, 52, col["strong"])
    c.text(96, 114, lesson.letter + lesson.lower, 46, "#FFFFFF")
    draw_picture(c, emoji_cache, word, w / 2, 62, 280)
    word_text(c, word["word"], w / 2, 468, 96, col["strong"])
    c.text(w / 2, 548, word["zh"], 58, SOFT_INK)
    c.save(out, work, "png8")


# ---------------------------------------------------------------- chart cells

def chart_cell(lesson, emoji_cache, out, work, size=300):
    col = colours(lesson.number)
    c = Canvas(size, size)
    c.rect(8, 8, size - 8, size - 8, col["light"], r=46, stroke=col["strong"], width=10)
    s = size * 0.2
    draw_pair(c, lesson.letter, size / 2, size * 0.58 - 2 * s, s, col["strong"], s * 0.3, gap=0.5)
    # below the capital, clear of the small letter's descender
    draw_picture(c, emoji_cache, lesson.entry["words"][0], size * 0.3, size * 0.66, size * 0.22)
    c.save(out, work, "png")


def video_cell(ui, out, work, size=300):
    c = Canvas(size, size)
    c.rect(8, 8, size - 8, size - 8, "#DFF2FB", r=46, stroke=APP_BLUE, width=10)
    c.text(size / 2, size * 0.3, ui["videoCell"]["title"], int(size * 0.2), APP_BLUE)
    r = size * 0.17
    cx, cy = size / 2, size * 0.55
    c.circle(cx, cy, r, APP_BLUE)
    c.polygon([(cx - r * 0.35, cy - r * 0.5), (cx - r * 0.35, cy + r * 0.5), (cx + r * 0.55, cy)], "#FFFFFF")
    c.text(size / 2, size * 0.87, ui["videoCell"]["caption"], int(size * 0.11), INK)
    c.save(out, work, "png")


# ---------------------------------------------------------------- tracing sheets

# Where a tracing sheet (800 x 600) puts the writing lines: line 0 at SHEET_TOP, one line's
# spacing SHEET_SCALE pixels; the letter is centred across the sheet.
SHEET_SIZE = (800, 600)
SHEET_TOP = 118
SHEET_SCALE = 132
SHEET_INK = 0.34        # the guide's width, in line spacings


def sheet_origin(letter, width=SHEET_SIZE[0]):
    """The sheet's pixel at the stroke table's (0, 0) for this letter."""
    lo, hi = glyphs.bounds(letter)
    return (width / 2 - (hi - lo) * SHEET_SCALE / 2 - lo * SHEET_SCALE, SHEET_TOP)


def draw_badges(c, letter, tf, s, colour):
    """The numbered badges: a round badge before each stroke's start, its tail to a dot on the
    start (tf: the table's units to the picture's pixels; s: pixels per unit)."""
    r = glyphs.BADGE_RADIUS * s
    tip_r = glyphs.BADGE_TIP_RADIUS * s
    marks = [(tf(centre), tf(tip)) for centre, tip in glyphs.badges(letter)]
    outline = 4
    for centre, tip in marks:
        c.polyline([centre, tip], "#FFFFFF", r * 0.7 + 2 * outline)
        c.circle(tip[0], tip[1], tip_r + outline, "#FFFFFF")
        c.circle(centre[0], centre[1], r + outline / 2, "#FFFFFF")
    for i, (centre, tip) in enumerate(marks):
        c.polyline([centre, tip], colour, r * 0.7)
        c.circle(tip[0], tip[1], tip_r, colour)
        c.circle(centre[0], centre[1], r, colour)
        c.text(centre[0], centre[1] + r * 0.47, str(i + 1), int(round(r * 1.37)), "#FFFFFF")


def tracing_sheet(lesson, letter, ui, emoji_cache, out, work, size=SHEET_SIZE):
    """A large, light letter to trace, with numbered start badges and direction arrows."""
    w, h = size
    col = colours(lesson.number)
    c = Canvas(w, h, "#FFFDF6")
    title = ui["traceTitle"]["upper" if letter.isupper() else "lower"] % letter
    pen, pw, ph = emoji_cache.get("✏", 44)
    c.image(36, 24, pw, ph, pen)
    c.text(36 + pw + 12, 60, title, 34, SOFT_INK, font=FONT_BOLD, anchor="start")
    s = SHEET_SCALE
    y_top = SHEET_TOP
    four_lines(c, 40, w - 40, y_top, s, width=3)
    ox, oy = sheet_origin(letter, w)
    tf = lambda p: (ox + p[0] * s, oy + p[1] * s)
    strokes = [[tf(p) for p in st] for st in glyphs.strokes(letter)]
    width = s * SHEET_INK
    for pts in strokes:
        if len(pts) == 1:
            c.circle(pts[0][0], pts[0][1], width * 0.6, col["mid"])
        else:
            c.polyline(pts, col["mid"], width)
    for pts in strokes:
        if len(pts) > 1:
            c.polyline(pts, "#FFFFFF", 4, dash=(12, 12), cap="butt")
    # direction arrows along each stroke
    for pts in strokes:
        if len(pts) < 2:
            continue
        total = glyphs.length(pts)
        n = max(1, int(round(total / (0.85 * s))))
        for k in range(n):
            d = total * (k + 0.62) / n
            if d < 0.42 * s:
                continue
            (x, y), (dx, dy) = glyphs.point_at(pts, min(d, total - 2))
            a = 17
            c.polygon([(x + dx * a, y + dy * a), (x - dx * a - dy * a * 0.8, y - dy * a + dx * a * 0.8),
                       (x - dx * a * 0.4, y - dy * a * 0.4),
                       (x - dx * a + dy * a * 0.8, y - dy * a - dx * a * 0.8)], col["strong"])
    draw_badges(c, letter, tf, s, col["strong"])
    c.save(out, work, "png8")


# ---------------------------------------------------------------- stars

def _star(cx, cy, r_out, r_in=None):
    r_in = r_in or r_out * 0.48
    pts = []
    for k in range(10):
        a = math.radians(90 + 36 * k)
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def trace_star(out, work, size=256):
    """The star a letter earns when it is traced to its end (over the letter, and small in the
    letter strip)."""
    c = Canvas(size, size)
    m = size / 2
    c.polygon(_star(m, m + size * 0.02, size * 0.45), "#FFC83D", stroke="#F2A900", width=size * 0.035)
    c.circle(m - size * 0.09, m - size * 0.1, size * 0.055, "#FFFFFF", opacity=0.75)
    c.save(out, work, "png")


def stars(count, out, work, size=(300, 64)):
    w, h = size
    c = Canvas(w, h)
    step = w / 5
    for k in range(5):
        cx = step * (k + 0.5)
        if k < count:
            c.polygon(_star(cx, h / 2 + 2, h * 0.46), "#FFC83D", stroke="#F2A900", width=3)
            c.circle(cx - h * 0.09, h / 2 - h * 0.08, h * 0.06, "#FFFFFF", opacity=0.7)
        else:
            c.polygon(_star(cx, h / 2 + 2, h * 0.46), "#ECECEC", stroke="#C9C9C9", width=3)
    c.save(out, work, "png")


# ---------------------------------------------------------------- control pictures

def _mic(c, cx, cy, u, colour):
    c.rect(cx - u * 0.16, cy - u * 0.36, cx + u * 0.16, cy + u * 0.1, colour, r=u * 0.16)
    c.path("M %.1f %.1f A %.1f %.1f 0 0 0 %.1f %.1f" % (cx - u * 0.27, cy - u * 0.02, u * 0.27, u * 0.27,
                                                         cx + u * 0.27, cy - u * 0.02),
           stroke=colour, width=u * 0.07)
    c.polyline([(cx, cy + u * 0.25), (cx, cy + u * 0.36)], colour, u * 0.07)
    c.polyline([(cx - u * 0.15, cy + u * 0.38), (cx + u * 0.15, cy + u * 0.38)], colour, u * 0.07)


def _play(c, cx, cy, u, colour):
    c.polygon([(cx - u * 0.2, cy - u * 0.28), (cx - u * 0.2, cy + u * 0.28), (cx + u * 0.3, cy)], colour,
              stroke=colour, width=u * 0.05)


def _pause(c, cx, cy, u, colour):
    c.rect(cx - u * 0.22, cy - u * 0.27, cx - u * 0.06, cy + u * 0.27, colour, r=u * 0.04)
    c.rect(cx + u * 0.06, cy - u * 0.27, cx + u * 0.22, cy + u * 0.27, colour, r=u * 0.04)


def _stop(c, cx, cy, u, colour):
    c.rect(cx - u * 0.22, cy - u * 0.22, cx + u * 0.22, cy + u * 0.22, colour, r=u * 0.05)


def _loop(c, cx, cy, u, colour, one=False):
    r = u * 0.27
    c.path("M %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f" % (cx - r, cy + u * 0.02, r, r, cx + r * 0.2, cy + r),
           stroke=colour, width=u * 0.08)
    tip = (cx - r, cy + u * 0.02)
    c.polygon([(tip[0] - u * 0.13, tip[1] - u * 0.02), (tip[0] + u * 0.13, tip[1] - u * 0.02),
               (tip[0], tip[1] + u * 0.14)], colour)
    if one:
        c.text(cx + u * 0.03, cy + u * 0.12, "1", int(u * 0.3), colour)


def _arrow(c, cx, cy, u, colour, direction):
    d = 1 if direction == "right" else -1
    c.polyline([(cx - d * u * 0.22, cy), (cx + d * u * 0.2, cy)], colour, u * 0.1)
    c.polyline([(cx + d * u * 0.02, cy - u * 0.2), (cx + d * u * 0.22, cy), (cx + d * u * 0.02, cy + u * 0.2)],
               colour, u * 0.1)


def _replay(c, cx, cy, u, colour):
    r = u * 0.24
    c.path("M %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f" % (cx + r, cy, r, r, cx, cy - r),
           stroke=colour, width=u * 0.09)
    c.polygon([(cx - u * 0.03, cy - r - u * 0.14), (cx - u * 0.03, cy - r + u * 0.14),
               (cx + u * 0.16, cy - r)], colour)


def _video(c, cx, cy, u, colour):
    c.rect(cx - u * 0.3, cy - u * 0.2, cx + u * 0.12, cy + u * 0.2, colour, r=u * 0.06)
    c.polygon([(cx + u * 0.14, cy - u * 0.02), (cx + u * 0.32, cy - u * 0.16), (cx + u * 0.32, cy + u * 0.16),
               (cx + u * 0.14, cy + u * 0.02)], colour)


def _subtitles(c, cx, cy, u, colour):
    c.rect(cx - u * 0.3, cy - u * 0.23, cx + u * 0.3, cy + u * 0.23, None, r=u * 0.07, stroke=colour,
           width=u * 0.06)
    c.polyline([(cx - u * 0.17, cy - u * 0.05), (cx + u * 0.17, cy - u * 0.05)], colour, u * 0.06)
    c.polyline([(cx - u * 0.17, cy + u * 0.08), (cx + u * 0.07, cy + u * 0.08)], colour, u * 0.06)


def _close(c, cx, cy, u, colour):
    k = u * 0.17
    c.polyline([(cx - k, cy - k), (cx + k, cy + k)], colour, u * 0.09)
    c.polyline([(cx + k, cy - k), (cx - k, cy + k)], colour, u * 0.09)


def _question(c, cx, cy, u, colour):
    c.text(cx, cy + u * 0.2, "?", int(u * 0.6), colour)


def _waves(c, cx, cy, u, colour):
    for k, r in enumerate((0.36, 0.46)):
        for side in (-1, 1):
            a0, a1 = (140, 220) if side < 0 else (-40, 40)
            pts = [(cx + u * r * math.cos(math.radians(a)), cy - u * 0.06 - u * r * math.sin(math.radians(a)))
                   for a in range(a0, a1 + 1, 5)]
            c.polyline(pts, colour, u * 0.045, opacity=0.9 - 0.3 * k)


def _slash(c, cx, cy, u, colour, under="#AEB6C2"):
    """A stroke across the glyph, edged in the button's colour so it reads as "off"."""
    a, b = (cx - u * 0.27, cy - u * 0.3), (cx + u * 0.27, cy + u * 0.3)
    c.polyline([a, b], under, u * 0.14)
    c.polyline([a, b], colour, u * 0.07)


def _turn(c, cx, cy, u, colour):
    """A phone lying on its side, with an arrow turning round it."""
    c.rect(cx - u * 0.24, cy - u * 0.13, cx + u * 0.24, cy + u * 0.13, None, r=u * 0.05, stroke=colour,
           width=u * 0.06)
    c.circle(cx + u * 0.17, cy, u * 0.025, colour)
    r = u * 0.38
    c.path("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f" % (cx - r * 0.7, cy - r * 0.72, r, r, cx + r * 0.72,
                                                         cy - r * 0.7),
           stroke=colour, width=u * 0.06)
    tip = (cx + r * 0.72, cy - r * 0.7)
    c.polygon([(tip[0] - u * 0.1, tip[1] - u * 0.04), (tip[0] + u * 0.06, tip[1] - u * 0.1),
               (tip[0] + u * 0.04, tip[1] + u * 0.08)], colour)


GLYPHS = {"mic": _mic, "play": _play, "pause": _pause, "stop": _stop, "loop": _loop,
          "loop1": lambda c, x, y, u, col: _loop(c, x, y, u, col, one=True),
          "left": lambda c, x, y, u, col: _arrow(c, x, y, u, col, "left"),
          "right": lambda c, x, y, u, col: _arrow(c, x, y, u, col, "right"),
          "replay": _replay, "video": _video, "subtitles": _subtitles, "close": _close,
          "question": _question, "turn": _turn}


def round_button(glyph, out, work, fill, ink="#FFFFFF", size=96, ring=True, extra=None):
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 3
    if fill:
        c.circle(cx, cy + 2, r - 1, "#000000", opacity=0.12)
        c.circle(cx, cy, r - 2, fill, stroke="#FFFFFF" if ring else None, width=4 if ring else 0)
    GLYPHS[glyph](c, cx, cy, size, ink)
    if extra:
        extra(c, cx, cy, size, ink)
    c.save(out, work, "png")


def bare_icon(glyph, out, work, ink, size=96):
    c = Canvas(size, size)
    GLYPHS[glyph](c, size / 2, size / 2, size, ink)
    c.save(out, work, "png")


def ribbon_thumb(out, work, size=96):
    """The video slider's thumb: a round rosette with two ribbon tails."""
    c = Canvas(size, size)
    u = size
    cx, cy = u / 2, u * 0.4
    for side in (-1, 1):
        x0 = cx + side * u * 0.06
        c.polygon([(x0, cy), (x0 + side * u * 0.2, cy + u * 0.52), (x0 + side * u * 0.09, cy + u * 0.45),
                   (x0 + side * u * 0.02, cy + u * 0.56), (x0 - side * u * 0.12, cy + u * 0.06)], "#F25F5C",
                  stroke="#FFFFFF", width=u * 0.03)
    c.circle(cx, cy + u * 0.02, u * 0.36, "#000000", opacity=0.15)
    c.circle(cx, cy, u * 0.34, "#FFC83D", stroke="#FFFFFF", width=u * 0.05)
    c.circle(cx, cy, u * 0.2, "#F28C28")
    c.circle(cx - u * 0.07, cy - u * 0.07, u * 0.05, "#FFFFFF", opacity=0.8)
    c.save(out, work, "png")


def help_panel(ui, out, work, size=(600, 400)):
    w, h = size
    c = Canvas(w, h)
    c.rect(6, 6, w - 6, h - 6, "#FFFFFF", r=36, stroke=APP_BLUE, width=8)
    c.rect(6, 6, w - 6, 88, APP_BLUE, r=36)
    c.rect(6, 50, w - 6, 88, APP_BLUE)
    c.text(w / 2, 64, ui["recordHelp"]["title"], 40, "#FFFFFF")
    for i, line in enumerate(ui["recordHelp"]["lines"]):
        c.text(48, 150 + i * 66, line, 34, INK, anchor="start", font=FONT_BOLD)
    c.save(out, work, "png")


# ---------------------------------------------------------------- rating prompt pictures

def estimate_picture(entry, emoji_cache, out, work, size=(640, 480)):
    w, h = size
    c = Canvas(w, h, "#FFF6D1")
    for x, y, r, colr in [(60, 60, 24, "#FFE07A"), (w - 70, 90, 30, "#FFCB8E"), (90, h - 60, 18, "#A3D7F2"),
                          (w - 60, h - 70, 22, "#B7C1FA")]:
        c.circle(x, y, r, colr)
    c.rect(40, 40, w - 40, h - 40, "#FFFFFF", r=40, stroke="#F28C28", width=6)
    path, ew, eh = emoji_cache.get(entry["emoji"], 120)
    c.image(w / 2 - ew / 2, 78, ew, eh, path)
    c.text(w / 2, 262, entry["title"], 46, "#F28C28")
    for i, line in enumerate(entry["lines"]):
        c.text(w / 2, 330 + i * 52, line, 32, INK, font=FONT_BOLD)
    c.save(out, work, "jpg", quality=86)


# ---------------------------------------------------------------- launch images

def launch_image(ui, out, work, size):
    w, h = size
    u = min(w, h)
    c = Canvas(w, h, APP_BLUE)
    for k, (fx, fy, fr) in enumerate([(0.12, 0.1, 0.06), (0.88, 0.16, 0.08), (0.1, 0.86, 0.09),
                                      (0.86, 0.9, 0.05), (0.5, 0.06, 0.03)]):
        c.circle(w * fx, h * fy, u * fr, "#FFFFFF", opacity=0.14)
    cy = h * 0.42
    tile = u * 0.22
    for i, letter in enumerate("ABC"):
        col = PALETTE[i * 2]
        x = w / 2 + (i - 1) * tile * 1.12
        c.rect(x - tile / 2, cy - tile / 2, x + tile / 2, cy + tile / 2, "#FFFFFF", r=tile * 0.22)
        s = tile * 0.36
        draw_glyph(c, letter, x - glyph_width(letter) * s / 2, cy - s, s, col["strong"], s * 0.32)
    c.text(w / 2, cy + tile * 1.25, ui["appTitle"], int(u * 0.12), "#FFFFFF")
    c.text(w / 2, cy + tile * 1.25 + u * 0.1, ui["appSubtitle"], int(u * 0.05), "#FFFFFF")
    c.save(out, work, "png8", colors=64)
