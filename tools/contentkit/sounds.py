"""Game cues, the background tune and the click, synthesised with sox."""

import os
import subprocess

RATE = 44100
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """'C5' -> Hz (A4 = 440)."""
    name, octave = note[0], int(note[1:])
    return 440.0 * 2 ** ((NOTES[name] + 12 * (octave - 4)) / 12.0)


def sox(*args):
    subprocess.run(["sox", "-R"] + [str(a) for a in args], check=True)


def tone(out, note, dur, kind="bell", gain=-10):
    """One note with a soft attack and a decaying tail."""
    f = freq(note)
    if kind == "bell":
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, "sine", f, "sine", 2 * f,
            "remix", "1v0.8,2v0.2", "fade", "l", 0.006, dur, dur * 0.85, "gain", gain)
    elif kind == "pluck":
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, "pluck", f, "fade", "l", 0.004, dur,
            dur * 0.5, "gain", gain)
    elif kind == "soft":
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, "triangle", f, "lowpass", 1800,
            "fade", "t", 0.01, dur, dur * 0.4, "gain", gain)
    elif kind == "bass":
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", dur, "sine", f, "fade", "t", 0.01, dur,
            dur * 0.3, "gain", gain)
    elif kind == "rest":
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "trim", 0, dur)
    else:
        raise ValueError(kind)


def sequence(out, notes, work, kind="bell", gain=-10):
    """Notes one after another: [(note or None, seconds), ...]."""
    parts = []
    for i, (note, dur) in enumerate(notes):
        p = os.path.join(work, "%s.%d.wav" % (os.path.basename(out), i))
        tone(p, note, dur, kind if note else "rest", gain)
        parts.append(p)
    sox(*parts, out)
    for p in parts:
        os.remove(p)


def chord(out, notes, dur, work, kind="bell", gain=-14):
    parts = []
    for i, note in enumerate(notes):
        p = os.path.join(work, "%s.c%d.wav" % (os.path.basename(out), i))
        tone(p, note, dur, kind, gain)
        parts.append(p)
    sox("-m", *parts, out)
    for p in parts:
        os.remove(p)


def to_mp3(wav, mp3, kbps=64):
    subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(kbps), "-q", "2", "--noreplaygain",
                    wav, mp3], check=True)


def finish(wav, out_mp3, peak=-3):
    """Normalise a cue to a peak (dBFS; the cues' common -3 unless a softer one is wanted) and
    encode it."""
    tmp = wav + ".n.wav"
    sox(wav, tmp, "gain", "-n", peak)
    to_mp3(tmp, out_mp3)
    os.remove(tmp)
    os.remove(wav)


def game_sounds(dest, work):
    os.makedirs(dest, exist_ok=True)
    j = lambda n: os.path.join(work, n)
    # wrong pair: two low, falling notes
    sequence(j("01.wav"), [("G3", 0.16), ("D3", 0.34)], work, kind="soft")
    finish(j("01.wav"), os.path.join(dest, "01.mp3"))
    # right pair: a quick rising chime
    sequence(j("2.wav"), [("C6", 0.09), ("E6", 0.09), ("G6", 0.3)], work, kind="bell")
    finish(j("2.wav"), os.path.join(dest, "2.mp3"))
    # new record: an arpeggio and a ringing chord
    sequence(j("f1.wav"), [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.14)], work, kind="bell")
    chord(j("f2.wav"), ["C5", "E5", "G5", "C6"], 0.9, work)
    sox(j("f1.wav"), j("f2.wav"), j("finish.wav"))
    os.remove(j("f1.wav"))
    os.remove(j("f2.wav"))
    finish(j("finish.wav"), os.path.join(dest, "finish.mp3"))
    # game over without a record: a gentle falling phrase
    sequence(j("normal.wav"), [("G5", 0.16), ("E5", 0.16), ("C5", 0.5)], work, kind="bell")
    finish(j("normal.wav"), os.path.join(dest, "normal.mp3"))
    background_tune(os.path.join(dest, "6.mp3"), work)


def tracing_sounds(dest, work):
    """The tracing canvas's answers: a soft chime for a right stroke, a gentle low note pair for a
    wrong one (never a buzzer) and a cheer for a letter traced to its end."""
    os.makedirs(dest, exist_ok=True)
    j = lambda n: os.path.join(work, n)
    sequence(j("strokeRight.wav"), [("E6", 0.07), ("B6", 0.36)], work, kind="bell")
    finish(j("strokeRight.wav"), os.path.join(dest, "strokeRight.mp3"), peak=-9)
    sequence(j("strokeWrong.wav"), [("A4", 0.13), ("F4", 0.27)], work, kind="soft")
    finish(j("strokeWrong.wav"), os.path.join(dest, "strokeWrong.mp3"), peak=-14)
    sequence(j("s1.wav"), [("C5", 0.09), ("E5", 0.09), ("G5", 0.09), ("C6", 0.11)], work, kind="bell")
    chord(j("s2.wav"), ["C6", "E6", "G6", "C7"], 0.8, work)
    sox(j("s1.wav"), j("s2.wav"), j("letterStar.wav"))
    os.remove(j("s1.wav"))
    os.remove(j("s2.wav"))
    finish(j("letterStar.wav"), os.path.join(dest, "letterStar.mp3"), peak=-4)


# The alphabet song's tune (traditional), as a loop: melody and bass, one beat each.
MELODY = ("C5 C5 G5 G5 A5 A5 G5 - F5 F5 E5 E5 D5 D5 C5 - G5 G5 F5 F5 E5 E5 D5 - "
          "G5 G5 F5 F5 E5 E5 D5 - C5 C5 G5 G5 A5 A5 G5 - F5 F5 E5 E5 D5 D5 C5 -")
BASS = "C3 C3 F3 C3 F3 C3 G3 C3 C3 F3 C3 G3 C3 F3 C3 G3 C3 C3 F3 C3 F3 C3 G3 C3"
BEAT = 0.34


def background_tune(out_mp3, work):
    melody = []
    for tok in MELODY.split():
        if tok == "-":
            melody[-1] = (melody[-1][0], melody[-1][1] + BEAT)
        else:
            melody.append((tok, BEAT))
    sequence(os.path.join(work, "mel.wav"), melody, work, kind="pluck", gain=-8)
    bass = [(n, 2 * BEAT) for n in BASS.split()]
    sequence(os.path.join(work, "bass.wav"), bass, work, kind="bass", gain=-16)
    mix = os.path.join(work, "tune.wav")
    sox("-m", os.path.join(work, "mel.wav"), os.path.join(work, "bass.wav"), mix, "gain", "-n", "-4")
    os.remove(os.path.join(work, "mel.wav"))
    os.remove(os.path.join(work, "bass.wav"))
    to_mp3(mix, out_mp3, kbps=64)
    os.remove(mix)


def click(out_wav):
    """A short, soft tap: 16-bit PCM, 44100 Hz, about 80 ms."""
    os.makedirs(os.path.dirname(out_wav), exist_ok=True)
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, "-e", "signed-integer", out_wav,
        "synth", 0.08, "sine", "2100:700", "synth", 0.08, "sine", "amod", 30,
        "fade", "q", 0.002, 0.08, 0.07, "gain", "-n", "-6")
