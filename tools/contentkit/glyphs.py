"""Letter shapes as pen strokes, in the order a child writes them.

Units: the four writing lines lie at y = 0, 1, 2, 3 (y grows downwards); capitals
stand between lines 0 and 2, the body of a small letter between 1 and 2,
ascenders reach up to 0 and descenders down to 3. Angles are in degrees,
0 = right, 90 = up; an arc runs from its first angle to its second, so a rising
angle turns anticlockwise on the page.
"""

import math


def L(x0, y0, x1, y1):
    return ("L", x0, y0, x1, y1)


def A(cx, cy, rx, ry, a0, a1):
    return ("A", cx, cy, rx, ry, a0, a1)


DOT = "dot"

# A small letter's bowl, open side to the right (a, d, g, q)
_BOWL_L = A(0.45, 1.5, 0.45, 0.5, 25, 360)
# A bowl leaning on a stem at its left (b, p)
_BOWL_R = A(0.45, 1.5, 0.45, 0.5, 155, -180)

# Each letter: a list of strokes; a stroke is a list of segments, or [DOT, x, y].
STROKES = {
    "A": [[L(0.7, 0, 0, 2)], [L(0.7, 0, 1.4, 2)], [L(0.27, 1.25, 1.13, 1.25)]],
    "B": [[L(0, 0, 0, 2)],
          [L(0, 0, 0.5, 0), A(0.5, 0.5, 0.45, 0.5, 90, -90), L(0.5, 1, 0, 1)],
          [L(0.5, 1, 0.6, 1), A(0.6, 1.5, 0.52, 0.5, 90, -90), L(0.6, 2, 0, 2)]],
    "C": [[A(0.75, 1, 0.72, 1, 48, 312)]],
    "D": [[L(0, 0, 0, 2)], [L(0, 0, 0.4, 0), A(0.4, 1, 0.9, 1, 90, -90), L(0.4, 2, 0, 2)]],
    "E": [[L(0, 0, 0, 2)], [L(0, 0, 1.1, 0)], [L(0, 1, 0.95, 1)], [L(0, 2, 1.1, 2)]],
    "F": [[L(0, 0, 0, 2)], [L(0, 0, 1.1, 0)], [L(0, 1, 0.95, 1)]],
    "G": [[A(0.75, 1, 0.72, 1, 48, 360)], [L(0.85, 1, 1.47, 1)]],
    "H": [[L(0, 0, 0, 2)], [L(1.3, 0, 1.3, 2)], [L(0, 1, 1.3, 1)]],
    "I": [[L(0, 0, 0.8, 0)], [L(0.4, 0, 0.4, 2)], [L(0, 2, 0.8, 2)]],
    "J": [[L(0.9, 0, 0.9, 1.45), A(0.45, 1.45, 0.45, 0.55, 0, -165)]],
    "K": [[L(0, 0, 0, 2)], [L(1.15, 0, 0, 1.15)], [L(0.4, 0.75, 1.2, 2)]],
    "L": [[L(0, 0, 0, 2), L(0, 2, 1.0, 2)]],
    "M": [[L(0, 0, 0, 2)], [L(0, 0, 0.8, 2)], [L(1.6, 0, 0.8, 2)], [L(1.6, 0, 1.6, 2)]],
    "N": [[L(0, 0, 0, 2)], [L(0, 0, 1.3, 2)], [L(1.3, 0, 1.3, 2)]],
    "O": [[A(0.75, 1, 0.75, 1, 90, 450)]],
    "P": [[L(0, 0, 0, 2)], [L(0, 0, 0.55, 0), A(0.55, 0.52, 0.6, 0.52, 90, -90), L(0.55, 1.04, 0, 1.04)]],
    "Q": [[A(0.75, 1, 0.75, 1, 90, 450)], [L(0.85, 1.45, 1.5, 2.1)]],
    "R": [[L(0, 0, 0, 2)], [L(0, 0, 0.55, 0), A(0.55, 0.5, 0.6, 0.5, 90, -90), L(0.55, 1, 0, 1)],
          [L(0.45, 1, 1.25, 2)]],
    "S": [[A(0.6, 0.5, 0.55, 0.5, 35, 260), A(0.6, 1.5, 0.6, 0.5, 100, -145)]],
    "T": [[L(0, 0, 1.3, 0)], [L(0.65, 0, 0.65, 2)]],
    "U": [[L(0, 0, 0, 1.35), A(0.65, 1.35, 0.65, 0.65, 180, 360), L(1.3, 1.35, 1.3, 0)]],
    "V": [[L(0, 0, 0.7, 2), L(0.7, 2, 1.4, 0)]],
    "W": [[L(0, 0, 0.5, 2)], [L(1.0, 0, 0.5, 2)], [L(1.0, 0, 1.5, 2)], [L(2.0, 0, 1.5, 2)]],
    "X": [[L(0, 0, 1.3, 2)], [L(1.3, 0, 0, 2)]],
    "Y": [[L(0, 0, 0.7, 1)], [L(1.4, 0, 0.7, 1)], [L(0.7, 1, 0.7, 2)]],
    "Z": [[L(0, 0, 1.3, 0), L(1.3, 0, 0, 2), L(0, 2, 1.3, 2)]],

    "a": [[_BOWL_L], [L(0.9, 1, 0.9, 2)]],
    "b": [[L(0, 0.05, 0, 2)], [_BOWL_R]],
    "c": [[A(0.47, 1.5, 0.45, 0.5, 45, 315)]],
    "d": [[_BOWL_L], [L(0.9, 0.05, 0.9, 2)]],
    "e": [[L(0.05, 1.5, 0.92, 1.5), A(0.48, 1.5, 0.44, 0.5, 0, 310)]],
    "f": [[A(0.6, 0.4, 0.3, 0.35, 25, 180), L(0.3, 0.4, 0.3, 2)], [L(0, 1, 0.65, 1)]],
    "g": [[_BOWL_L], [L(0.9, 1, 0.9, 2.55), A(0.47, 2.55, 0.43, 0.4, 0, -170)]],
    "h": [[L(0, 0.05, 0, 2)], [A(0.45, 1.45, 0.45, 0.45, 168, 0), L(0.9, 1.45, 0.9, 2)]],
    "i": [[L(0.1, 1, 0.1, 2)], [DOT, 0.1, 0.55]],
    "j": [[L(0.55, 1, 0.55, 2.55), A(0.2, 2.55, 0.35, 0.4, 0, -160)], [DOT, 0.55, 0.55]],
    "k": [[L(0, 0.05, 0, 2)], [L(0.8, 1, 0, 1.6)], [L(0.3, 1.375, 0.85, 2)]],
    "l": [[L(0, 0.05, 0, 2)]],
    "m": [[L(0, 1, 0, 2)],
          [A(0.35, 1.4, 0.35, 0.4, 170, 0), L(0.7, 1.4, 0.7, 2)],
          [A(1.05, 1.4, 0.35, 0.4, 170, 0), L(1.4, 1.4, 1.4, 2)]],
    "n": [[L(0, 1, 0, 2)], [A(0.45, 1.45, 0.45, 0.45, 168, 0), L(0.9, 1.45, 0.9, 2)]],
    "o": [[A(0.47, 1.5, 0.47, 0.5, 90, 450)]],
    "p": [[L(0, 1, 0, 2.95)], [_BOWL_R]],
    "q": [[_BOWL_L], [L(0.9, 1, 0.9, 2.95)]],
    "r": [[L(0, 1, 0, 2)], [A(0.4, 1.45, 0.4, 0.42, 165, 55)]],
    "s": [[A(0.4, 1.25, 0.37, 0.25, 35, 260), A(0.4, 1.75, 0.4, 0.25, 100, -145)]],
    "t": [[L(0.25, 0.45, 0.25, 1.75), A(0.5, 1.75, 0.25, 0.25, 180, 320)], [L(0, 1, 0.65, 1)]],
    "u": [[L(0, 1, 0, 1.5), A(0.45, 1.5, 0.45, 0.5, 180, 360)], [L(0.9, 1, 0.9, 2)]],
    "v": [[L(0, 1, 0.45, 2), L(0.45, 2, 0.9, 1)]],
    "w": [[L(0, 1, 0.325, 2)], [L(0.65, 1, 0.325, 2)], [L(0.65, 1, 0.975, 2)], [L(1.3, 1, 0.975, 2)]],
    "x": [[L(0, 1, 0.85, 2)], [L(0.85, 1, 0, 2)]],
    "y": [[L(0, 1, 0.45, 2)], [L(0.9, 1, 0.02, 2.95)]],
    "z": [[L(0, 1, 0.85, 1), L(0.85, 1, 0, 2), L(0, 2, 0.85, 2)]],
}


def _segment_points(seg, step=0.02):
    if seg[0] == "L":
        _, x0, y0, x1, y1 = seg
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        return [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n + 1)]
    _, cx, cy, rx, ry, a0, a1 = seg
    span = math.radians(abs(a1 - a0)) * max(rx, ry)
    n = max(2, int(span / step))
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return pts


def strokes(letter, step=0.02):
    """The letter's strokes as point lists in writing order; a dot is a list of one point.
    Points lie about step apart along the strokes; segment ends are kept exactly."""
    out = []
    for stroke in STROKES[letter]:
        if stroke[0] == DOT:
            out.append([(stroke[1], stroke[2])])
            continue
        pts = []
        for seg in stroke:
            sp = _segment_points(seg, step)
            if pts and math.hypot(pts[-1][0] - sp[0][0], pts[-1][1] - sp[0][1]) < 1e-6:
                sp = sp[1:]
            pts.extend(sp)
        out.append(pts)
    return out


def bounds(letter):
    xs = [p[0] for s in strokes(letter) for p in s]
    return min(xs), max(xs)


def stroke_count(letter):
    return len(STROKES[letter])


def length(pts):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))


def point_at(pts, dist):
    """Point and unit direction at arc length dist along a polyline."""
    run = 0.0
    for a, b in zip(pts, pts[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        if d == 0:
            continue
        if run + d >= dist:
            t = (dist - run) / d
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), ((b[0] - a[0]) / d, (b[1] - a[1]) / d)
        run += d
    a, b = pts[-2], pts[-1]
    d = math.hypot(b[0] - a[0], b[1] - a[1]) or 1
    return b, ((b[0] - a[0]) / d, (b[1] - a[1]) / d)


# ---------------------------------------------------------------- numbered badges

# A stroke's numbered badge: a round badge with the stroke's number, standing just before the
# stroke's start (against the writing direction) with a tail to a dot on the start itself, so
# the start is marked exactly and no number hides the ink where the pen sets down. Sizes in the
# same units as the strokes.
BADGE_RADIUS = 0.144
BADGE_TIP_RADIUS = 0.06
# From the tip to the badge's centre, first choice.
_BADGE_REACH = 1.9 * BADGE_RADIUS
# Badges keep this far apart centre to centre, and this far from another stroke's start.
_BADGE_GAP = 2.3 * BADGE_RADIUS
_TIP_GAP = BADGE_RADIUS + 2 * BADGE_TIP_RADIUS
# A badge keeps off the ink when it can (half the tracing pictures' ink width, 0.17, and a little).
_INK_GAP = BADGE_RADIUS + 0.19
# Where a badge may stand: within the writing area and a little above its top line.
_BADGE_TOP = -0.2
_BADGE_BOTTOM = 3.2


def start_direction(pts):
    """Unit direction in which a stroke leaves its start; a dot goes straight down."""
    if len(pts) < 2:
        return (0.0, 1.0)
    return point_at(pts, min(0.08, length(pts) / 2))[1]


def _distance_to(p, pts):
    best = math.hypot(p[0] - pts[0][0], p[1] - pts[0][1])
    for a, b in zip(pts, pts[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        d2 = dx * dx + dy * dy
        t = 0.0 if d2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / d2))
        best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
    return best


def badges(letter):
    """Each stroke's badge in writing order, as (centre, tip): the tip is the stroke's start.

    A badge stands before its start, turned aside (in steps of 30 degrees, then further out)
    until it is clear of the earlier badges and of every stroke's start, preferring a place off
    the ink; the same letter always gets the same places."""
    all_strokes = strokes(letter)
    lo, hi = bounds(letter)
    starts = [st[0] for st in all_strokes]
    placed = []
    out = []
    for i, pts in enumerate(all_strokes):
        tip = pts[0]
        dx, dy = start_direction(pts)
        back = math.atan2(-dy, -dx)
        turns = [0]
        for k in range(1, 7):
            turns += [k * 30, -k * 30]

        def candidates():
            for reach in (_BADGE_REACH, 2.4 * BADGE_RADIUS, 3.0 * BADGE_RADIUS):
                for t in turns:
                    a = back + math.radians(t)
                    yield (tip[0] + reach * math.cos(a), tip[1] + reach * math.sin(a))

        def clear(c):
            if not (_BADGE_TOP <= c[1] <= _BADGE_BOTTOM and lo - 0.6 <= c[0] <= hi + 0.6):
                return False
            if any(math.hypot(c[0] - q[0], c[1] - q[1]) < _BADGE_GAP for q in placed):
                return False
            return all(math.hypot(c[0] - s[0], c[1] - s[1]) >= _TIP_GAP for s in starts)

        def off_ink(c):
            return all(_distance_to(c, st) >= _INK_GAP for st in all_strokes)

        options = [c for c in candidates() if clear(c)]
        centre = next((c for c in options if off_ink(c)), options[0] if options else None)
        if centre is None:
            centre = (tip[0] + _BADGE_REACH * math.cos(back), tip[1] + _BADGE_REACH * math.sin(back))
        placed.append(centre)
        out.append((centre, tip))
    return out
