"""Emoji icons for the views: the colour font's own picture of each emoji, cut square and
scaled once, so the app draws a small packaged picture instead of a colour-font glyph."""

import json
import os

from . import draw, model

ICONS_PATH = os.path.join(model.TOOLS_DIR, "content", "icons.json")


def load(path=ICONS_PATH):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["icons"]


def icon(font, entry, out, work):
    """The font's bitmap is wider than tall with empty sides; its centred square holds the whole
    emoji, and a text line draws it that square at the font's pixel size."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    raw = os.path.join(work, "icon_%s.png" % entry["name"])
    with open(raw, "wb") as f:
        f.write(font.png(entry["emoji"]))
    size = int(entry["size"])
    draw.run([raw, "-background", "none", "-gravity", "center", "-extent", "%dx%d" % (128, 128),
              "+repage", "-filter", "Lanczos", "-resize", "%dx%d!" % (size, size)] + draw.STABLE
             + ["-define", "png:compression-level=9", "PNG32:" + out])
    os.remove(raw)
