"""The text documents: lesson JSON, chart catalogue, class additions, the message
files and the stroke data. Pure functions of the source tables, so they regenerate
byte for byte."""

import json
from xml.sax.saxutils import escape, quoteattr

from . import model, strokedata

CHART_VIDEO_PATH = "1702/ABC.flv"   # the special row's path on the video host (folder id / file)

# The message file: ads on; the two offers that ask for a tap on an ad off.
NEWS = [("showAd", 1), ("openAdReword", 1), ("showScreen", 1), ("clickReWord", 0), ("clickAd", 0),
        ("showScreenNum", 3), ("clickRate", 3), ("adStyle", "admob1"), ("openEstimate", 1),
        ("childAd", 1), ("htmlVideo", 1)]
MARKETS = ["huawei", "mi", "qq", "baidu", "oppo", "vivo", "meizu", "wandou", "qihu", "sam"]


def _subtitle(line_id, lang, text):
    return {"id": line_id * 10 + lang, "language": dict(model.LANGUAGES[lang]), "subtitle": text}


def lesson_document(lesson, count):
    lid = lesson.lesson_id
    first = lesson.lesson_id - lesson.number + 1
    slides = []
    for p, slide in enumerate(lesson.slides):
        title = lesson.letter + lesson.lower if slide.kind == "card" else slide.word["word"]
        title_zh = "字母 %s" % lesson.letter if slide.kind == "card" else slide.word["zh"]
        lines = []
        for l, line in enumerate(slide.lines):
            line_id = lid * 10000 + p * 100 + l
            lines.append({
                "id": line_id,
                "position": l,
                "speaker": "narrator",
                "dialogLineSounds": [{
                    "id": 2000000 + line_id,
                    "language": dict(model.LANGUAGES[model.STUDY_LANG]),
                    "library": {"id": 3000000 + line_id, "type": "audio", "mimeType": "audio/mpeg",
                                "url": model.sound_url(p, l)},
                }],
                "dialogLineSubtitles": [
                    _subtitle(line_id, 1, line.en),
                    _subtitle(line_id, 2, line.zh),
                    _subtitle(line_id, 5, "/%s/" % line.ipa),
                ],
            })
        w, h = model.PICTURE_SIZE
        slides.append({
            "id": lid * 100 + p,
            "position": p,
            "title": title,
            "titleZh": title_zh,
            "library": {"id": 1000000 + lid * 100 + p, "type": "image", "mimeType": "image/png",
                        "url": model.picture_url(p), "width": w, "height": h},
            "dialogLines": lines,
        })
    content = {
        "id": lid,
        "lessonId": lid,
        "classNumber": lesson.class_no,
        "courseId": 32,
        "title": "Letter %s" % lesson.letter,
        "titleZh": "字母 %s" % lesson.letter,
        "letter": lesson.letter,
        "level": 1,
        "studyLanguage": dict(model.LANGUAGES[model.STUDY_LANG]),
        "localLanguage": dict(model.LANGUAGES[2]),
        "slideCount": len(slides),
        "slides": slides,
        "previousLessonId": lid - 1 if lid > first else 0,
        "nextLessonId": lid + 1 if lid < first + count - 1 else 0,
    }
    doc = {"status": "success", "code": 200, "message": "OK", "content": content}
    return json.dumps(doc, ensure_ascii=False, indent=2) + "\n"


def png_array(lessons):
    by_letter = {ls.letter: ls for ls in lessons}
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<xml>"]
    for row in model.CHART_ROWS:
        out.append("  <!-- %s -->" % " ".join(row))
        attrs = []
        for prefix, letter in zip("fst", row):
            ls = by_letter[letter]
            attrs.append('%sSource="Asset/PngList/%s.png" %sVideo="%s.flv"' % (prefix, ls.class_no, prefix, letter))
        out.append("  <assets %s/>" % " ".join(attrs))
    out.append("  <!-- video -->")
    out.append('  <assets source="Asset/PngList/video.png" describe="123" fVideo="%s" videoUrl="%s"/>'
               % (CHART_VIDEO_PATH, CHART_VIDEO_PATH))
    out.append("</xml>")
    return "\n".join(out) + "\n"


def key_text(lesson):
    e = lesson.entry
    sounds = " 或 ".join("/%s/" % s for s in e["sounds"])
    first = "%s %s　读作 /%s/，发音 %s" % (lesson.letter, lesson.lower, e["name"], sounds)
    words = "、".join("%s %s" % (w["word"], w["zh"]) for w in e["words"])
    return first + "\n" + e["mnemonic"] + "%s 开头的单词有：%s。" % (lesson.letter, words)


def class_addition(lessons):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<xml>"]
    for ls in lessons:
        out += ["  <stuClass>",
                "    <title>%s</title>" % escape("字母 %s%s" % (ls.letter, ls.lower)),
                "    <key>%s</key>" % escape(key_text(ls)),
                "    <video>%s.flv</video>" % ls.letter,
                "  </stuClass>"]
    out.append("</xml>")
    return "\n".join(out) + "\n"


def message_file():
    news = " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in NEWS)
    markets = " ".join('%s="0"' % m for m in MARKETS)
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<sendMessage>",
           "  <news %s/>" % news,
           "  <noEstimate %s/>" % markets,
           "  <noAd %s/>" % markets,
           "  <noShowWeb %s/>" % markets,
           "</sendMessage>"]
    return "\n".join(out) + "\n"


def sample_message_file():
    return '<?xml version="1.0" encoding="utf-8"?>\n<sendMessage>\n  <news/>\n</sendMessage>\n'


def documents(lessons=None):
    """Every text document, as {path below the repository: text}."""
    lessons = lessons or model.build_lessons()
    docs = {}
    for ls in lessons:
        docs["content/murrin/json/%d.json" % ls.lesson_id] = lesson_document(ls, len(lessons))
    docs["content/murrin/news/myAndroidMurrin32.xml"] = message_file()
    docs["assets/XML/PngArray.xml"] = png_array(lessons)
    docs["assets/XML/classAddition.xml"] = class_addition(lessons)
    docs["assets/XML/murrin.xml"] = sample_message_file()
    docs[strokedata.PATH] = strokedata.document()
    return docs
