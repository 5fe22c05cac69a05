"""The stroke table as the app reads it: one packaged JSON file, assets/Asset/ABC/strokes.json,
written from glyphs.py and the tracing sheets' geometry, so the app's guide, the tracing
pictures and the videos all come from the same strokes.

Schema (version 1), every coordinate in the table's units (see glyphs.py):

    {
      "schema": "murrin.strokes", "version": 1,
      "units": "<text>",                      # what x and y mean
      "sheet": {                              # the tracing pictures (Asset/ABC/*.png)
        "width": 800, "height": 600,          # picture size in pixels
        "scale": 132,                         # pixels per unit
        "ink": 0.34                           # the guide's width, units
      },
      "badge": {"radius": 0.144, "tip": 0.06},   # numbered badge and its start dot, units
      "step": 0.04,                           # about the distance between two points of a stroke
      "forms": [                              # the 52 letter forms, A a B b ... Z z
        {
          "form": "A",                        # the letter form
          "picture": "Asset/ABC/A.png",       # its tracing picture
          "colour": "#F25F5C",                # the picture's badge colour
          "origin": [x, y],                   # the picture's pixel at units (0, 0)
          "strokes": [                        # in writing order
            {
              "kind": "line" | "dot",
              "points": [[x, y], ...],        # a line: its path from start to end; a dot: one point
              "length": 2.1190,               # a line's path length (0 for a dot)
              "badge": [x, y]                 # centre of the numbered badge; its tail ends on points[0]
            }
          ]
        }
      ]
    }

A picture pixel is origin + scale * (x, y). The points are glyphs.strokes() at a step of
0.04, the same curves the pictures draw; rounded to 4 decimals (a hundredth of a pixel on the
pictures); segment ends are kept exactly, so corners stay sharp.
"""

import json
import re

from . import glyphs, pictures

SCHEMA = "murrin.strokes"
VERSION = 1
PATH = "assets/Asset/ABC/strokes.json"
STEP = 0.04
UNITS = ("The four writing lines lie at y = 0, 1, 2, 3 (y grows downwards): capitals stand "
         "between 0 and 2, the body of a small letter between 1 and 2, ascenders reach 0 and "
         "descenders 3. x runs to the right in the same unit; one unit is one line spacing.")


def forms():
    """The 52 letter forms in the strip's order: A a B b ... Z z."""
    out = []
    for k in range(26):
        out += [chr(ord("A") + k), chr(ord("a") + k)]
    return out


def picture_of(form):
    return "Asset/ABC/%s.png" % (form if form.isupper() else "0" + form.upper())


def _r(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def form_entry(form, number):
    strokes = []
    for pts, (centre, _) in zip(glyphs.strokes(form, STEP), glyphs.badges(form)):
        dot = len(pts) == 1
        strokes.append({
            "kind": "dot" if dot else "line",
            "points": [[_r(x), _r(y)] for x, y in pts],
            "length": 0.0 if dot else _r(glyphs.length(pts)),
            "badge": [_r(centre[0]), _r(centre[1])],
        })
    ox, oy = pictures.sheet_origin(form)
    return {
        "form": form,
        "picture": picture_of(form),
        "colour": pictures.colours(number)["strong"],
        "origin": [_r(ox), _r(oy)],
        "strokes": strokes,
    }


def document():
    w, h = pictures.SHEET_SIZE
    doc = {
        "schema": SCHEMA,
        "version": VERSION,
        "units": UNITS,
        "sheet": {"width": w, "height": h, "scale": pictures.SHEET_SCALE, "ink": pictures.SHEET_INK},
        "badge": {"radius": glyphs.BADGE_RADIUS, "tip": glyphs.BADGE_TIP_RADIUS},
        "step": STEP,
        "forms": [form_entry(f, ord(f.upper()) - ord("A") + 1) for f in forms()],
    }
    text = json.dumps(doc, ensure_ascii=False, indent=1)
    # A point on one line, and a stroke's points on one line: small, and readable in a diff.
    text = re.sub(r"\[\s+(-?[0-9.e-]+),\s+(-?[0-9.e-]+)\s+\]", r"[\1, \2]", text)
    text = re.sub(r'("points": \[)((?:\s*\[[^\[\]]*\],?)+)\s*\]',
                  lambda m: m.group(1) + re.sub(r"\s*\n\s*", " ", m.group(2)).strip() + "]", text)
    return text + "\n"
