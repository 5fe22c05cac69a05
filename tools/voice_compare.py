#!/usr/bin/env python3
"""Compare the English voices of flite and espeak-ng by an ear proxy.

Every narrated line of the lessons is spoken by each candidate voice, brought to
the same loudness, and recognised by pocketsphinx (packages pocketsphinx and
pocketsphinx-en-us). The word error rate of the recognised text against the line
stands in for intelligibility; the raw output is also checked for clipping, and
the spread of the gain needed shows how even the engine's loudness is.

    python3 tools/voice_compare.py [--lines N] [--report FILE]
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentkit import model, speech  # noqa: E402

PS_MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    text = text.lower().replace("-", " ")
    return re.findall(r"[a-z']+", text)


def wer(ref, hyp):
    r, h = words(ref), words(hyp)
    d = list(range(len(h) + 1))
    for i in range(1, len(r) + 1):
        prev, d[0] = d[0], i
        for j in range(1, len(h) + 1):
            cur = min(d[j] + 1, d[j - 1] + 1, prev + (r[i - 1] != h[j - 1]))
            prev, d[j] = d[j], cur
    return d[len(h)], max(1, len(r))


def recognise(wav16k):
    out = subprocess.run(
        ["pocketsphinx_continuous", "-infile", wav16k, "-hmm", PS_MODEL + "/en-us",
         "-lm", PS_MODEL + "/en-us.lm.bin", "-dict", PS_MODEL + "/cmudict-en-us.dict",
         "-logfn", "/dev/null"], capture_output=True, text=True)
    return " ".join(out.stdout.split())


def one(job):
    engine, voice, ref, tts, work = job
    raw = os.path.join(work, "raw.wav")
    norm = os.path.join(work, "norm.wav")
    rec = os.path.join(work, "16k.wav")
    speech.synth(engine, voice, tts, raw)
    samples, _ = speech.read_samples(raw)
    raw_stats = speech.level_stats(samples)
    gain = speech.normalise(raw, norm)
    subprocess.run(["sox", norm, "-r", "16000", rec], check=True)
    hyp = recognise(rec)
    errors, n = wer(ref, hyp)
    return {"engine": engine, "voice": voice, "ref": ref, "hyp": hyp, "errors": errors, "n": n,
            "clipped": raw_stats["clipped"], "raw_peak": raw_stats["peak_db"], "gain": gain,
            "seconds": len(samples) / 1.0}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lines", type=int, default=0, help="use only every k-th line (0: all)")
    ap.add_argument("--report", help="write the Markdown report here")
    args = ap.parse_args()

    lines = []
    for lesson in model.build_lessons():
        for slide in lesson.slides:
            for line in slide.lines:
                lines.append((lesson, line))
    if args.lines > 1:
        lines = lines[::args.lines]

    with tempfile.TemporaryDirectory() as tmp:
        jobs = []
        for k, (engine, voice) in enumerate(speech.CANDIDATES):
            for i, (lesson, line) in enumerate(lines):
                work = os.path.join(tmp, "%d_%d" % (k, i))
                os.makedirs(work)
                spelled = speech.name_spelling(engine, lesson.letter, lesson.tts_name)
                jobs.append((engine, voice, line.en, line.tts_text(spelled), work))
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            results = list(pool.map(one, jobs))

    rows = []
    for engine, voice in speech.CANDIDATES:
        rs = [r for r in results if r["engine"] == engine and r["voice"] == voice]
        errors = sum(r["errors"] for r in rs)
        n = sum(r["n"] for r in rs)
        rows.append({
            "voice": "%s %s" % (engine, voice),
            "wer": errors / n,
            "exact": sum(1 for r in rs if r["errors"] == 0) / len(rs),
            "clipped_lines": sum(1 for r in rs if r["clipped"] > 0),
            "max_raw_peak": max(r["raw_peak"] for r in rs),
            "gain_sd": statistics.pstdev(r["gain"] for r in rs),
        })
    rows.sort(key=lambda r: (r["wer"], r["clipped_lines"]))

    out = ["# Narration voice comparison", "",
           "Lines: %d per voice. Recogniser: pocketsphinx en-us. Loudness: each line trimmed, "
           "high-passed and brought to %.0f dBFS RMS (peak ceiling %.0f dBFS) with sox before "
           "recognition." % (len(lines), speech.TARGET_RMS_DB, speech.PEAK_CEILING_DB), "",
           "| voice | word error rate | lines recognised exactly | lines clipped (raw) | "
           "loudest raw peak dBFS | gain spread dB (sd) |",
           "|---|---|---|---|---|---|"]
    for r in rows:
        out.append("| %s | %.1f %% | %.1f %% | %d | %.1f | %.2f |" % (
            r["voice"], 100 * r["wer"], 100 * r["exact"], r["clipped_lines"],
            r["max_raw_peak"], r["gain_sd"]))
    out += ["", "Best by this proxy: **%s**." % rows[0]["voice"], ""]
    text = "\n".join(out)
    print(text)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
