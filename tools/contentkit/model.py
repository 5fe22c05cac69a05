"""The lessons as data: built from tools/content/letters.json, shared by the
generator, the checker and the voice comparison."""

import json
import os
from dataclasses import dataclass, field

TOOLS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO_DIR = os.path.dirname(TOOLS_DIR)
TABLE_PATH = os.path.join(TOOLS_DIR, "content", "letters.json")
UI_PATH = os.path.join(TOOLS_DIR, "content", "ui.json")

STUDY_LANG = 1
LANGUAGES = {
    1: {"langId": 1, "code": "en", "name": "English"},
    2: {"langId": 2, "code": "zh-CN", "name": "中文"},
    5: {"langId": 5, "code": "en-fonipa", "name": "音标"},
}

# The chart's rows, by letter: A / B C D / E / F G / H / I J / K L M / N O / P Q / R S / T / U V / W X Y / Z
CHART_ROWS = ["A", "BCD", "E", "FG", "H", "IJ", "KLM", "NO", "PQ", "RS", "T", "UV", "WXY", "Z"]

PICTURE_SIZE = (800, 600)


@dataclass
class Line:
    en: str
    zh: str
    ipa: str          # without slashes
    tts: str          # text for the speech engine; "{N}" stands for the letter's name

    def tts_text(self, name_spelling):
        return self.tts.replace("{N}", name_spelling)


@dataclass
class Slide:
    kind: str                 # "card" or "word"
    word: dict = None
    lines: list = field(default_factory=list)


@dataclass
class Lesson:
    number: int               # 1..26, the running number of the letter
    letter: str
    entry: dict
    lesson_id: int
    slides: list = field(default_factory=list)

    @property
    def class_no(self):
        return "%02d" % self.number

    @property
    def lower(self):
        return self.letter.lower()

    @property
    def name_ipa(self):
        return self.entry["name"]

    @property
    def tts_name(self):
        return self.entry["tts"]


def load_table(path=TABLE_PATH):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def load_ui(path=UI_PATH):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _join_words(items, conj):
    if len(items) == 1:
        return items[0]
    return ", ".join(items[:-1]) + " " + conj + " " + items[-1]


def _card_lines(e):
    L, l, n = e["letter"], e["letter"].lower(), e["name"]
    words = e["words"]
    en_list = _join_words([w["word"] for w in words], "and")
    ipa_list = _join_words([w["ipa"] for w in words], "ænd")
    zh_list = "、".join("%s %s" % (w["word"], w["zh"]) for w in words)
    return [
        Line("This is the letter %s." % L, "这是字母 %s。" % L,
             "ðɪs ɪz ðə ˈlɛtər %s" % n, "This is the letter {N}."),
        Line("Big %s, small %s." % (L, l), "大写 %s，小写 %s。" % (L, l),
             "bɪɡ %s, smɔl %s" % (n, n), "Big {N}, small {N}."),
        Line("%s is for %s." % (L, en_list), "%s 开头的单词：%s。" % (L, zh_list),
             "%s ɪz fɔr %s" % (n, ipa_list), "{N} is for %s." % en_list),
    ]


def _word_lines(e, w):
    L, n = e["letter"], e["name"]
    word_cap = w["word"][0].upper() + w["word"][1:]
    return [
        Line("%s." % word_cap, "%s。" % w["zh"], w["ipa"], "%s." % word_cap),
        Line("%s is for %s." % (L, w["word"]), "%s 代表 %s，%s。" % (L, w["word"], w["zh"]),
             "%s ɪz fɔr %s" % (n, w["ipa"]), "{N} is for %s." % w["word"]),
        Line(w["sentence"], w["sentence_zh"], w["sentence_ipa"], w["sentence"]),
    ]


def build_lessons(table=None):
    table = table or load_table()
    first = table["firstLessonId"]
    lessons = []
    for i, e in enumerate(table["letters"]):
        lesson = Lesson(number=i + 1, letter=e["letter"], entry=e, lesson_id=first + i)
        lesson.slides.append(Slide("card", None, _card_lines(e)))
        for w in e["words"]:
            lesson.slides.append(Slide("word", w, _word_lines(e, w)))
        lessons.append(lesson)
    return lessons


def picture_url(slide_index):
    return "/images/p%d.png" % slide_index


def sound_url(slide_index, line_index):
    return "/sounds/s%d_%d.mp3" % (slide_index, line_index)

