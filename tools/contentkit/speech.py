"""Speech synthesis and loudness handling with flite / espeak-ng and sox."""

import array
import math
import os
import subprocess
import wave

# Candidate voices: (engine, voice). The generator uses VOICE.
CANDIDATES = [
    ("flite", "slt"), ("flite", "rms"), ("flite", "awb"), ("flite", "kal16"),
    ("espeak-ng", "en-us"), ("espeak-ng", "en-us+f3"), ("espeak-ng", "en-gb"),
    ("espeak-ng", "en-gb-x-rp"),
]
VOICE = ("flite", "rms")
# The app's own spoken cues are Chinese, for children who cannot read them.
CUE_VOICE = ("espeak-ng", "cmn")
# What the app says, by packaged file.
CUES = {
    ("Asset", "Sound", "noVoice.mp3"): "没听到声音，再试一次",
}

# Slightly slower than the engines' default: the listeners are small children.
FLITE_STRETCH = "1.12"
ESPEAK_RATE = "140"
# Chinese at a child's pace.
ESPEAK_CUE_RATE = "170"

SPEECH_RATE = 22050      # sample rate of the narration files
TARGET_RMS_DB = -19.0    # loudness every line is brought to
PEAK_CEILING_DB = -1.0   # no sample louder than this after the gain

# The letters' names packaged with the app start at the voice: a tap is heard at once.
SILENCE_DB = -50.0       # below this a sample counts as silence
LEAD_FADE = 0.004        # seconds of fade-in where the leading silence was cut
# At 22050 Hz mono, the smallest rate whose frames hold the encoder's gapless tag, so that
# decoders drop the encoder's own delay (50 ms of silence) too.
PROMPT_KBPS = 56


def name_spelling(engine, lesson_letter, table_spelling):
    """How to write a letter's name so that the engine says the name."""
    if engine == "flite":
        return table_spelling
    return '<say-as interpret-as="characters">%s</say-as>' % lesson_letter


def synth(engine, voice, text, out_wav):
    """Speak text into a mono 16-bit WAV file."""
    if engine == "flite":
        subprocess.run(["flite", "-voice", voice, "--setf", "duration_stretch=" + FLITE_STRETCH,
                        "-t", text, "-o", out_wav], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elif engine == "espeak-ng" and voice == CUE_VOICE[1]:
        subprocess.run(["espeak-ng", "-v", voice, "-s", ESPEAK_CUE_RATE, "-w", out_wav, text],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elif engine == "espeak-ng":
        ssml = "<speak>%s</speak>" % text.replace("&", "and")
        subprocess.run(["espeak-ng", "-m", "-v", voice, "-s", ESPEAK_RATE, "-w", out_wav, ssml],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        raise ValueError("unknown engine " + engine)


def read_samples(path):
    """Mono 16-bit samples of a WAV file as floats in [-1, 1], and the rate."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples" % path)
        rate, channels = w.getframerate(), w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if channels > 1:
        data = data[::channels]
    return [s / 32768.0 for s in data], rate


def level_stats(samples):
    """Peak and RMS in dBFS over the voiced part (|x| above -50 dBFS), and the clipped share."""
    if not samples:
        return {"peak_db": -120.0, "rms_db": -120.0, "clipped": 0.0}
    peak = max(abs(s) for s in samples)
    voiced = [s for s in samples if abs(s) > 0.00316]
    if not voiced:
        voiced = samples
    rms = math.sqrt(sum(s * s for s in voiced) / len(voiced))
    clipped = sum(1 for s in samples if abs(s) >= 0.999) / len(samples)
    db = lambda v: 20 * math.log10(v) if v > 0 else -120.0
    return {"peak_db": db(peak), "rms_db": db(rms), "clipped": clipped}


def normalise(in_wav, out_wav, rate=SPEECH_RATE, pad=(0.12, 0.18)):
    """Bring a line to the target loudness: trim the engine's silence, pad evenly,
    remove rumble, then one gain so that the voiced RMS meets the target without
    the peak passing the ceiling."""
    tmp = out_wav + ".tmp.wav"
    subprocess.run(["sox", "-R", "-V1", in_wav, "-r", str(rate), "-c", "1", "-b", "16", tmp,
                    "highpass", "70",
                    "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%", "reverse",
                    "pad", str(pad[0]), str(pad[1])], check=True)
    st = level_stats(read_samples(tmp)[0])
    gain = TARGET_RMS_DB - st["rms_db"]
    gain = min(gain, PEAK_CEILING_DB - st["peak_db"])
    subprocess.run(["sox", "-R", tmp, out_wav, "gain", "%.2f" % gain], check=True)
    os.remove(tmp)
    return gain


def trim_lead(in_wav, out_wav, fade=LEAD_FADE):
    """Cut the leading silence and fade in over `fade` seconds, so that the cut does not click."""
    subprocess.run(["sox", "-R", "-V1", in_wav, out_wav, "silence", "1", "0.0005", "%gd" % SILENCE_DB,
                    "fade", "q", str(fade)], check=True)


def encode_mp3(in_wav, out_mp3, kbps=40):
    """Mono CBR mp3 without ID3 tags, so that the same input gives the same bytes."""
    subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(kbps), "-q", "2",
                    "--noreplaygain", in_wav, out_mp3], check=True)
