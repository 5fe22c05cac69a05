"""The app's own font: exactly the characters of the app's texts and the lessons, drawn
from Noto Sans CJK SC (fonts-noto-cjk), with the phonetic letters it lacks drawn from
DejaVu Sans (fonts-dejavu-core). One file per weight, unhinted, with name-keyed CFF
outlines; the lesson texts' kerning comes along. Needs fontTools (python3-fonttools)."""

import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

FAMILY = "Murrin Sans"
FOLDER = ("Asset", "Font")
FILES = {"Regular": "MurrinSans-Regular.otf", "Bold": "MurrinSans-Bold.otf"}
LICENSE = "FONT-LICENSE.txt"
SOURCES = {
    "Regular": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    "Bold": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
}
SOURCE_FAMILY = "Noto Sans CJK SC"
LICENSE_SOURCES = ["/usr/share/doc/fonts-noto-cjk/copyright", "/usr/share/doc/fonts-dejavu-core/copyright"]
# Shaping the app's texts needs no more than these.
LAYOUT_FEATURES = ["ccmp", "kern", "liga", "mark", "mkmk"]
# Texts made at run time (times, counts, English words) draw from these too. The Latin-1
# letters make fontconfig (and so Qt) take the font for a Latin one: else Qt loads it once
# for every script of a text.
ALWAYS = "".join(chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xC0, 0x100)) if c not in (0xD7, 0xF7))

_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'')
_CPP_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def fonttools():
    """fontTools from the system's python3-fonttools, also under a python3 of another make."""
    try:
        import fontTools  # noqa: F401
    except ImportError:
        debian = "/usr/lib/python3/dist-packages"
        if os.path.isdir(os.path.join(debian, "fontTools")) and debian not in sys.path:
            sys.path.append(debian)
        import fontTools  # noqa: F401


def _texts(pattern, root, regex):
    found = []
    for path in sorted(glob.glob(os.path.join(root, pattern), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for m in regex.finditer(f.read()):
                text = next(g for g in m.groups() if g is not None)
                if any(ord(c) > 0x7E for c in text):
                    found.append(text)
    return found


def app_texts(src_dir):
    """The texts of the app's own code: every string of its QML and C++ that holds more than
    ASCII (the texts a child reads are Chinese)."""
    return (_texts("**/*.qml", src_dir, _STRING) + _texts("**/*.cpp", src_dir, _CPP_STRING)
            + _texts("**/*.h", src_dir, _CPP_STRING))


def lesson_texts(documents):
    """The texts the lessons show, from their documents: {path below the tree: text}; the
    lesson JSON documents and XML/classAddition.xml are read."""
    found = []
    for rel, text in sorted(documents.items()):
        if rel.startswith("content/murrin/json/") and rel.endswith(".json"):
            _json_strings(json.loads(text), found)
        elif rel.endswith("XML/classAddition.xml"):
            for el in ET.fromstring(text).iter():
                if el.text and el.text.strip():
                    found.append(el.text)
    return found


def _json_strings(value, found):
    if isinstance(value, str):
        found.append(value)
    elif isinstance(value, dict):
        for v in value.values():
            _json_strings(v, found)
    elif isinstance(value, list):
        for v in value:
            _json_strings(v, found)


def characters(texts):
    """Every character the font must hold, sorted."""
    chars = set(ALWAYS)
    for t in texts:
        chars.update(c for c in t if c.isprintable() or c == "\u3000")
    return "".join(sorted(chars))


def _face(collection_path, family):
    from fontTools.ttLib import TTCollection
    for i, font in enumerate(TTCollection(collection_path).fonts):
        if font["name"].getDebugName(1) == family:
            return i
    raise ValueError("%s holds no %s" % (collection_path, family))


def build(out_path, style, chars):
    """Writes the font of one weight holding chars."""
    fonttools()
    from fontTools import subset
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.recordingPen import DecomposingRecordingPen
    from fontTools.pens.t2CharStringPen import T2CharStringPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.misc.roundTools import otRound
    from fontTools.ttLib import TTFont

    noto_path, dejavu_path = SOURCES[style]
    noto = TTFont(noto_path, fontNumber=_face(noto_path, SOURCE_FAMILY), lazy=False)
    cmap = noto.getBestCmap()
    options = subset.Options()
    options.layout_features = LAYOUT_FEATURES
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars if ord(c) in cmap])
    sub.subset(noto)

    upem = noto["head"].unitsPerEm
    glyph_set = noto.getGlyphSet()
    order = noto.getGlyphOrder()
    outlines, widths = {}, {}
    for name in order:
        pen = T2CharStringPen(noto["hmtx"][name][0], glyph_set)
        glyph_set[name].draw(pen)
        outlines[name] = pen.getCharString()
        widths[name] = noto["hmtx"][name][0]
    char_map = {cp: name for cp, name in noto.getBestCmap().items()}

    # The phonetic letters Noto's CJK faces lack.
    dejavu = TTFont(dejavu_path)
    dv_cmap, dv_glyphs = dejavu.getBestCmap(), dejavu.getGlyphSet()
    scale = upem / dejavu["head"].unitsPerEm
    for ch in chars:
        cp = ord(ch)
        if cp in char_map or cp not in dv_cmap:
            continue
        source = dv_cmap[cp]
        name = "uni%04X" % cp
        width = round(dejavu["hmtx"][source][0] * scale)
        recorded = DecomposingRecordingPen(dv_glyphs)
        dv_glyphs[source].draw(recorded)
        pen = T2CharStringPen(width, None)
        recorded.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        outlines[name] = pen.getCharString()
        widths[name] = width
        order.append(name)
        char_map[cp] = name
    missing = [c for c in chars if ord(c) not in char_map]
    if missing:
        raise ValueError("no source font holds %r" % "".join(missing))

    fb = FontBuilder(upem, isTTF=False)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(char_map)
    ps_name = FILES[style][:-4]
    fb.setupCFF(ps_name, {"FullName": "%s %s" % (FAMILY, style), "Weight": style}, outlines, {})
    built = fb.font["CFF "].cff.topDictIndex[0].CharStrings
    lsb = {}
    for name in order:
        box = built[name].calcBounds(built)
        lsb[name] = otRound(box[0]) if box else 0
    fb.setupHorizontalMetrics({name: (widths[name], lsb[name]) for name in order})
    hhea = noto["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent, lineGap=hhea.lineGap)
    source_name = noto["name"]
    fb.setupNameTable({
        "copyright": source_name.getDebugName(0) + " Phonetic letters: " + dejavu["name"].getDebugName(0),
        "familyName": FAMILY,
        "styleName": style,
        "uniqueFontIdentifier": ps_name,
        "fullName": "%s %s" % (FAMILY, style),
        "version": source_name.getDebugName(5),
        "psName": ps_name,
        "description": "The characters of the app's texts, from %s and DejaVu Sans." % SOURCE_FAMILY,
        "licenseDescription": source_name.getDebugName(13),
        "licenseInfoURL": source_name.getDebugName(14),
    }, mac=False)
    os2 = noto["OS/2"]
    fb.setupOS2(**{k: getattr(os2, k) for k in (
        "usWeightClass", "usWidthClass", "fsType", "sTypoAscender", "sTypoDescender", "sTypoLineGap",
        "usWinAscent", "usWinDescent", "sxHeight", "sCapHeight", "ulCodePageRange1", "ulCodePageRange2",
        "achVendID", "fsSelection")},
        ulUnicodeRange1=os2.ulUnicodeRange1, ulUnicodeRange2=os2.ulUnicodeRange2,
        ulUnicodeRange3=os2.ulUnicodeRange3, ulUnicodeRange4=os2.ulUnicodeRange4,
        panose=os2.panose)
    fb.setupPost(underlinePosition=noto["post"].underlinePosition,
                 underlineThickness=noto["post"].underlineThickness)
    for tag in ("GSUB", "GPOS", "GDEF"):
        if tag in noto:
            fb.font[tag] = noto[tag]
    fb.font["head"].created = noto["head"].created
    fb.font["head"].modified = noto["head"].modified
    fb.font["head"].fontRevision = noto["head"].fontRevision
    fb.font["head"].macStyle = noto["head"].macStyle
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    fb.save(out_path)


def license_text():
    """The licences of both sources, as the files' companion."""
    parts = ["%s: the characters of the app's texts, drawn from Noto Sans CJK SC (SIL Open Font\n"
             "License 1.1) and, for the phonetic letters it lacks, DejaVu Sans (Bitstream Vera and\n"
             "public-domain changes). Both sources' copyright files follow.\n" % FAMILY]
    for path in LICENSE_SOURCES:
        with open(path, encoding="utf-8") as f:
            parts.append("=" * 78 + "\n" + path + "\n" + "=" * 78 + "\n" + f.read())
    return "\n".join(parts)


def cmap_of(path):
    """The characters a font file holds, and its family and style names."""
    fonttools()
    from fontTools.ttLib import TTFont
    font = TTFont(path)
    return set(map(chr, font.getBestCmap())), font["name"].getDebugName(1), font["name"].getDebugName(2)
