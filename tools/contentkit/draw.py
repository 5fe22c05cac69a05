"""Drawing with ImageMagick's vector language (MVG): one picture, one convert run."""

import functools
import os
import subprocess
import tempfile

CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
FONT_BOLD = "Noto-Sans-CJK-SC-Bold"
FONT = "Noto-Sans-CJK-SC"

# Options that keep a written file the same from run to run.
STABLE = ["-strip", "-define", "png:exclude-chunks=date,time", "+set", "date:create",
          "+set", "date:modify"]


def run(args):
    subprocess.run([CONVERT] + args, check=True)


def _q(s):
    return "'" + s.replace("\\", "\\\\").replace("'", "\\'") + "'"


def _paint(colour):
    return "none" if colour in (None, "none") else _q(colour)


def _fill(colour, opacity):
    # an opacity after "fill none" would turn the fill back on, in black
    if colour in (None, "none"):
        return ["fill none"]
    return ["fill " + _q(colour), "fill-opacity %.3f" % opacity]


@functools.lru_cache(maxsize=None)
def text_width(text, size, font=FONT_BOLD):
    out = subprocess.run([CONVERT, "-font", font, "-pointsize", str(size), "label:" + text,
                          "-format", "%w", "info:"], check=True, capture_output=True, text=True)
    return int(out.stdout.strip())


class Canvas:
    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        self.ops = ["viewbox 0 0 %d %d" % (w, h)]
        if background:
            self.rect(0, 0, w, h, background)

    def _push(self, *lines):
        self.ops.append("push graphic-context")
        self.ops.extend(lines)
        self.ops.append("pop graphic-context")

    def rect(self, x0, y0, x1, y1, fill, r=0, stroke=None, width=0, opacity=1.0):
        style = _fill(fill, opacity)
        style += ["stroke " + _q(stroke), "stroke-width %.2f" % width] if stroke else ["stroke none"]
        shape = ("roundrectangle %.1f,%.1f %.1f,%.1f %.1f,%.1f" % (x0, y0, x1, y1, r, r) if r
                 else "rectangle %.1f,%.1f %.1f,%.1f" % (x0, y0, x1, y1))
        self._push(*style, shape)

    def circle(self, cx, cy, r, fill, stroke=None, width=0, opacity=1.0):
        style = _fill(fill, opacity)
        style += ["stroke " + _q(stroke), "stroke-width %.2f" % width] if stroke else ["stroke none"]
        self._push(*style, "circle %.1f,%.1f %.1f,%.1f" % (cx, cy, cx + r, cy))

    def ellipse(self, cx, cy, rx, ry, fill, opacity=1.0):
        self._push("fill " + _q(fill), "fill-opacity %.3f" % opacity, "stroke none",
                   "ellipse %.1f,%.1f %.1f,%.1f 0,360" % (cx, cy, rx, ry))

    def polyline(self, pts, color, width, opacity=1.0, dash=None, cap="round"):
        style = ["fill none", "stroke " + _q(color), "stroke-width %.2f" % width,
                 "stroke-opacity %.3f" % opacity, "stroke-linecap " + cap, "stroke-linejoin round"]
        if dash:
            style.append("stroke-dasharray " + " ".join("%.1f" % d for d in dash))
        self._push(*style, "polyline " + " ".join("%.1f,%.1f" % p for p in pts))

    def polygon(self, pts, fill, opacity=1.0, stroke=None, width=0):
        style = _fill(fill, opacity)
        style += ["stroke " + _q(stroke), "stroke-width %.2f" % width, "stroke-linejoin round"] \
            if stroke else ["stroke none"]
        self._push(*style, "polygon " + " ".join("%.1f,%.1f" % p for p in pts))

    def path(self, d, fill="none", stroke=None, width=0):
        style = ["fill " + _paint(fill)]
        style += ["stroke " + _q(stroke), "stroke-width %.2f" % width, "stroke-linecap round",
                  "stroke-linejoin round"] if stroke else ["stroke none"]
        self._push(*style, "path " + _q(d))

    def text(self, x, y, s, size, fill, font=FONT_BOLD, anchor="middle", stroke=None, width=0):
        style = ["fill " + _q(fill), "font " + _q(font), "font-size %d" % size,
                 "text-anchor " + anchor]
        style += ["stroke " + _q(stroke), "stroke-width %.1f" % width] if stroke else ["stroke none"]
        self._push(*style, "text %.1f,%.1f %s" % (x, y, _q(s)))

    def image(self, x, y, w, h, path):
        self.ops.append("image over %.1f,%.1f %d,%d %s" % (x, y, w, h, _q(path)))

    def save(self, out, work, kind="png", colors=None, quality=88):
        """kind: png (true colour, alpha kept), png8 (palette) or jpg."""
        os.makedirs(os.path.dirname(out), exist_ok=True)
        fd, mvg = tempfile.mkstemp(suffix=".mvg", dir=work)
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write("\n".join(self.ops) + "\n")
        args = ["-background", "none", "mvg:" + mvg] + STABLE
        if kind == "png8":
            args += ["-alpha", "off", "-dither", "FloydSteinberg", "-colors", str(colors or 256),
                     "PNG8:" + out]
        elif kind == "jpg":
            args += ["-background", "white", "-alpha", "remove", "-alpha", "off",
                     "-quality", str(quality), "-sampling-factor", "2x2", "-interlace", "none", out]
        elif kind == "png-opaque":
            args += ["-alpha", "off", "PNG24:" + out]
        else:
            args += ["PNG32:" + out]
        run(args)
        os.remove(mvg)


class EmojiCache:
    """Emoji pictures cut from the colour font and scaled once per size."""

    def __init__(self, font, work):
        self.font, self.work = font, work
        os.makedirs(work, exist_ok=True)

    def get(self, char, height):
        base = os.path.join(self.work, "emoji_%X.png" % ord(char[0]))
        if not os.path.exists(base):
            with open(base, "wb") as f:
                f.write(self.font.png(char))
        out = os.path.join(self.work, "emoji_%X_%d.png" % (ord(char[0]), height))
        if not os.path.exists(out):
            run([base, "-filter", "Lanczos", "-resize", "x%d" % height, "-unsharp", "0x1.0",
                 "-strip", out])
        w = int(subprocess.run([CONVERT, out, "-format", "%w", "info:"], check=True,
                               capture_output=True, text=True).stdout)
        return out, w, height
