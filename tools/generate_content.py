#!/usr/bin/env python3
"""Generate the content server's tree (content/) and the packaged files (assets/)
from the source tables in tools/content/.

    python3 tools/generate_content.py                 # everything, into the repository
    python3 tools/generate_content.py --only text     # the text documents only (fast)
    python3 tools/generate_content.py --only text --out /tmp/x   # e.g. to compare

Parts: text, pictures, icons, speech, cues, sounds, video, font. Needs flite, espeak-ng, sox, lame, ffmpeg,
ImageMagick, fonts-noto-cjk and fonts-noto-color-emoji (all but text); the font also
fonts-dejavu-core and python3-fonttools, and reads the app's texts from src/.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentkit import draw, emoji, fonts, icons, model, pictures, sounds, speech, texts, videos  # noqa: E402

PARTS = ["text", "pictures", "icons", "speech", "cues", "sounds", "video", "font"]
LAUNCH = {"phone4.png": (640, 960), "phone6.png": (750, 1334), "phone6s.png": (1242, 2208),
          "phoneX.png": (1125, 2436), "Default.png": (640, 1136), "Default-iPad.png": (1536, 2048)}
STARS = {"star.png": 5, "starFour.png": 4, "starThree.png": 3, "starTwo.png": 2, "starOne.png": 1,
         "starEmpty.png": 0}


def write_text(root, docs):
    for rel, text in docs.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


class Generator:
    def __init__(self, root, work, jobs):
        self.root, self.work, self.jobs = root, work, jobs
        self.lessons = model.build_lessons()
        self.ui = model.load_ui()
        self._emoji = None

    @property
    def emoji(self):
        if self._emoji is None:
            self._emoji = draw.EmojiCache(emoji.EmojiFont(), os.path.join(self.work, "emoji"))
        return self._emoji

    def p(self, *parts):
        return os.path.join(self.root, *parts)

    def wdir(self, name):
        d = os.path.join(self.work, name)
        os.makedirs(d, exist_ok=True)
        return d

    def parallel(self, fn, items):
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            for _ in pool.map(lambda it: fn(*it), items):
                pass

    # ------------------------------------------------------------ text
    def text(self):
        write_text(self.root, texts.documents(self.lessons))

    # ------------------------------------------------------------ pictures
    def pictures(self):
        w = self.wdir("pic")
        for ls in self.lessons:          # fill the emoji cache before going parallel
            for word in ls.entry["words"]:
                if "emoji" in word:
                    for h in (280, 118, 100, int(300 * 0.22)):
                        self.emoji.get(word["emoji"], h)
        self.emoji.get("✏", 44)
        for entry in self.ui["estimate"].values():
            self.emoji.get(entry["emoji"], 120)
        jobs = []
        for ls in self.lessons:
            base = self.p("content", "murrin", ls.class_no, "images")
            jobs.append((pictures.lesson_card, (ls, self.emoji, os.path.join(base, "p0.png"), w)))
            for i, word in enumerate(ls.entry["words"]):
                jobs.append((pictures.lesson_word, (ls, word, self.emoji,
                                                    os.path.join(base, "p%d.png" % (i + 1)), w)))
            jobs.append((pictures.chart_cell, (ls, self.emoji,
                                               self.p("assets", "Asset", "PngList", ls.class_no + ".png"), w)))
            jobs.append((pictures.tracing_sheet, (ls, ls.letter, self.ui, self.emoji,
                                                  self.p("assets", "Asset", "ABC", ls.letter + ".png"), w)))
            jobs.append((pictures.tracing_sheet, (ls, ls.lower, self.ui, self.emoji,
                                                  self.p("assets", "Asset", "ABC", "0" + ls.letter + ".png"), w)))
        jobs.append((pictures.video_cell, (self.ui, self.p("assets", "Asset", "PngList", "video.png"), w)))
        jobs.append((pictures.trace_star, (self.p("assets", "Asset", "ABC", "star.png"), w)))
        for name, size in LAUNCH.items():
            jobs.append((pictures.launch_image, (self.ui, self.p("assets", "Asset", "app", name), w, size)))
        for name, n in STARS.items():
            jobs.append((pictures.stars, (n, self.p("assets", "views", "Game", "GamePicture", name), w)))
        for name, entry in self.ui["estimate"].items():
            jobs.append((pictures.estimate_picture,
                         (entry, self.emoji, self.p("assets", "Asset", "EstimateImg", name + ".jpg"), w)))
        jobs += self._control_jobs(w)
        self.parallel(lambda fn, args: fn(*args), jobs)

    def _control_jobs(self, w):
        rb = pictures.round_button
        blue, orange, green, red = pictures.APP_BLUE, "#F28C28", "#2FA84F", "#F25F5C"
        cv = lambda n: self.p("assets", "Asset", "classViewAsset", n)
        lc = lambda n: self.p("assets", "Asset", "learnClassAsset", n)
        ra = lambda n: self.p("assets", "Asset", "RecordAsset", n)
        va = lambda n: self.p("assets", "Asset", "videoAsset", n)
        jobs = [
            # lesson tabs: the picture shows the tab's own colour scheme
            (pictures.bare_icon, ("play", cv("playBlue.png"), w, blue)),
            (pictures.bare_icon, ("play", cv("playWhite.png"), w, "#FFFFFF")),
            (pictures.bare_icon, ("mic", cv("recordBlue.png"), w, blue)),
            (pictures.bare_icon, ("mic", cv("recordWhite.png"), w, "#FFFFFF")),
            # control bar: the play button shows the state it is in: stop.png while stopped
            # (tap to play), play.png while playing (tap to pause)
            (rb, ("play", lc("stop.png"), w, blue)),
            (rb, ("pause", lc("play.png"), w, blue)),
            (rb, ("loop", lc("loop.png"), w, blue)),
            (rb, ("loop1", lc("loopIng.png"), w, orange)),
            (rb, ("video", lc("video.png"), w, blue)),
            (rb, ("subtitles", lc("subBtn.png"), w, blue)),
            (rb, ("left", lc("previous.png"), w, blue, "#FFFFFF", 128)),
            (rb, ("replay", lc("replay.png"), w, green, "#FFFFFF", 128)),
            (rb, ("right", lc("next.png"), w, orange, "#FFFFFF", 128)),
            (rb, ("close", lc("close.png"), w, "#9E9E9E", "#FFFFFF", 72)),
            (rb, ("question", lc("key.png"), w, orange)),
            # record tab
            (rb, ("play", ra("musicPlay.png"), w, blue)),
            (rb, ("stop", ra("musicStop.png"), w, red)),
            (rb, ("mic", ra("startRecord.png"), w, blue, "#FFFFFF", 128)),
            (rb, ("mic", ra("recording.png"), w, red, "#FFFFFF", 128, True, pictures._waves)),
            (rb, ("mic", ra("reRecord.png"), w, green, "#FFFFFF", 128, True,
                  (lambda c, x, y, u, col: pictures._replay(c, x + u * 0.28, y - u * 0.28, u * 0.45, col)))),
            # no microphone, or nothing to record: the button is off
            (rb, ("mic", ra("recordOff.png"), w, "#AEB6C2", "#FFFFFF", 128, True, pictures._slash)),
            (rb, ("left", ra("preRecord.png"), w, blue)),
            (rb, ("right", ra("nextRecord.png"), w, blue)),
            (rb, ("question", ra("message.png"), w, orange)),
            (pictures.help_panel, (self.ui, ra("recordHelp.png"), w)),
            # video panel: the paused sign and the replay prompt over the picture, the back
            # button, and the bar's play/stop pictures (each shows the state it is in), turn
            # button and slider thumb
            (rb, ("play", va("videoStop.png"), w, blue, "#FFFFFF", 192)),
            (rb, ("replay", va("videoReplay.png"), w, green, "#FFFFFF", 192)),
            (rb, ("left", va("back.png"), w, "#FFFFFF", blue, 128)),
            (pictures.bare_icon, ("pause", va("playBtn.png"), w, "#FFFFFF")),
            (pictures.bare_icon, ("play", va("stopBtn.png"), w, "#FFFFFF")),
            (pictures.bare_icon, ("turn", va("turn.png"), w, "#FFFFFF")),
            (pictures.ribbon_thumb, (va("sliderThumb.png"), w)),
        ]
        return jobs

    # ------------------------------------------------------------ icons
    def icons(self):
        w = self.wdir("icons")
        font = emoji.EmojiFont()
        jobs = [(font, entry, self.p("assets", "Asset", "Icon", entry["name"] + ".png"), w)
                for entry in icons.load()]
        self.parallel(icons.icon, jobs)

    # ------------------------------------------------------------ speech
    def _say(self, text, out_mp3, kbps=40, prompt=False, voice=speech.VOICE):
        """Speak text into an mp3; a prompt (a packaged letter's name) starts at the voice."""
        engine, voice = voice
        fd, raw = tempfile.mkstemp(suffix=".wav", dir=self.wdir("speech"))
        os.close(fd)
        norm = raw + ".n.wav"
        speech.synth(engine, voice, text, raw)
        speech.normalise(raw, norm)
        if prompt:
            trimmed = raw + ".t.wav"
            speech.trim_lead(norm, trimmed)
            os.replace(trimmed, norm)
        os.makedirs(os.path.dirname(out_mp3), exist_ok=True)
        speech.encode_mp3(norm, out_mp3, kbps)
        os.remove(raw)
        os.remove(norm)

    def speech(self):
        engine, _ = speech.VOICE
        jobs = []
        for ls in self.lessons:
            name = speech.name_spelling(engine, ls.letter, ls.tts_name)
            base = self.p("content", "murrin", ls.class_no)
            for p, slide in enumerate(ls.slides):
                for l, line in enumerate(slide.lines):
                    jobs.append((line.tts_text(name), base + model.sound_url(p, l), {}))
            jobs.append(("%s." % name, self.p("assets", "Asset", "Music", ls.letter + ".mp3"),
                         {"kbps": speech.PROMPT_KBPS, "prompt": True}))
        self.parallel(lambda text, out, how: self._say(text, out, **how), jobs)

    # ------------------------------------------------------------ the app's spoken cues
    def cues(self):
        jobs = [(text, self.p("assets", *path)) for path, text in sorted(speech.CUES.items())]
        self.parallel(lambda text, out: self._say(text, out, kbps=speech.PROMPT_KBPS, prompt=True,
                                                  voice=speech.CUE_VOICE), jobs)

    # ------------------------------------------------------------ sounds
    def sounds(self):
        sounds.game_sounds(self.p("assets", "views", "Game", "Music"), self.wdir("sounds"))
        sounds.click(self.p("assets", "Asset", "Sound", "click.wav"))
        sounds.tracing_sounds(self.p("assets", "Asset", "Sound"), self.wdir("sounds"))

    # ------------------------------------------------------------ video
    def video(self, letters=None):
        """The 26 letter videos and the server's alphabet video (letters: only these letters' videos)."""
        w = self.wdir("video")
        engine, _ = speech.VOICE
        names = [speech.name_spelling(engine, ls.letter, ls.tts_name) for ls in self.lessons]
        voice, notes, sprites = videos.Voice(w), videos.Notes(w), videos.Sprites(w)
        self.emoji.get("✏", 144)
        cards, cells, jobs = {}, [], []
        for ls in self.lessons:
            for i, word in enumerate(ls.entry["words"]):
                if "emoji" in word:
                    self.emoji.get(word["emoji"], 280)
                big = os.path.join(w, "word_%s_%d.png" % (ls.letter, i))
                cards.setdefault(ls.letter, []).append(big[:-4] + "_v.png")
                jobs.append((pictures.lesson_word, (ls, word, self.emoji, big, w)))
            if "emoji" in ls.entry["words"][0]:
                self.emoji.get(ls.entry["words"][0]["emoji"], int(300 * 0.22))
            cells.append(os.path.join(w, "cell_%s.png" % ls.letter))
            jobs.append((pictures.chart_cell, (ls, self.emoji, cells[-1], w)))
        self.parallel(lambda fn, args: fn(*args), jobs)
        # the lesson's word pictures, at the video's size
        self.parallel(lambda big: draw.run([big[:-6] + ".png", "-filter", "Lanczos", "-resize", "%dx%d!" % videos.SIZE,
                                            "-strip", "PNG24:" + big]),
                      [(p,) for ps in cards.values() for p in ps])
        texts = set(videos.NUMBERS)
        for ls, name in zip(self.lessons, names):
            texts.add("%s." % name)
            texts.update("%s is for %s." % (name, word["word"]) for word in ls.entry["words"])
        self.parallel(voice.make, [(t,) for t in sorted(texts)])
        films = []
        for ls, name in zip(self.lessons, names):
            if letters is None or ls.letter in letters:
                films.append((videos.letter_film(ls, name, voice, notes, sprites, self.emoji, cards[ls.letter], w),
                              self.p("assets", "Asset", "Video", ls.letter + ".flv")))
        if letters is None:
            films.append((videos.alphabet_film(self.lessons, names, self.ui, voice, notes, sprites, cells, w),
                          self.p("content", "murrin", "ABC.flv")))
        self.parallel(lambda film, out: film.encode(out), films)

    # ------------------------------------------------------------ font
    def font(self):
        chars = fonts.characters(fonts.app_texts(os.path.join(model.REPO_DIR, "src"))
                                 + fonts.lesson_texts(texts.documents(self.lessons)))
        for style, name in fonts.FILES.items():
            fonts.build(self.p("assets", *fonts.FOLDER, name), style, chars)
        write_text(self.root, {os.path.join("assets", *fonts.FOLDER, fonts.LICENSE): fonts.license_text()})


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=model.REPO_DIR, help="root to write content/ and assets/ into")
    ap.add_argument("--only", action="append", choices=PARTS, help="part to make (repeatable)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--letters", help="video: only these letters' videos (e.g. ABW), not the alphabet video")
    args = ap.parse_args()
    parts = args.only or PARTS
    work = tempfile.mkdtemp(prefix="murrin-gen-")
    try:
        g = Generator(os.path.abspath(args.out), work, args.jobs)
        for part in PARTS:
            if part in parts:
                print("generating", part, flush=True)
                if part == "video" and args.letters:
                    g.video(letters=args.letters.upper())
                else:
                    getattr(g, part)()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
