#!/usr/bin/env python3
"""The long soak over several seeds: each seed's growth of resident memory after the first 200
actions (at rest, the benchmark's figure), then the median and the range. One seed's figure
swings with where its walk happens to be; the median over seeds is the one to compare.

  bench/soak/soak_seeds.py BUILD/bin/bench_soak [--seeds 1423815847,99,12345,2027,7] [--jobs 3]
                           [--logs DIR] [-- more arguments for bench_soak]
--logs keeps each walk's whole output (its memory curve, what QML logged, a crash's stack).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

GROWTH = re.compile(r"growth after the first 200 actions: (-?[0-9.]+) %")
AT_ONCE = re.compile(r"resident memory sampled at once: .*\((-?[0-9.]+) %\)")
AT_REST = re.compile(r"resident memory at rest: start (\d+) kB, after 200 actions (\d+) kB, after \d+ actions (\d+) kB")


def run(binary, seed, extra, logs):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    with tempfile.TemporaryDirectory(prefix="soak-seed-") as runtime:
        env["XDG_RUNTIME_DIR"] = runtime
        done = subprocess.run([binary, "--seed", str(seed)] + extra, env=env, capture_output=True, text=True)
    out = done.stdout
    if logs:
        with open(os.path.join(logs, f"seed-{seed}-{os.getpid()}-{id(done)}.log"), "w") as log:
            log.write(out + "\n--- stderr\n" + done.stderr + f"\n--- exit code {done.returncode}\n")
    growth = GROWTH.search(out)
    rest = AT_REST.search(out)
    once = AT_ONCE.search(out)
    return {
        "seed": seed,
        "code": done.returncode,
        "growth": float(growth.group(1)) if growth else None,
        "at200": int(rest.group(2)) if rest else None,
        "end": int(rest.group(3)) if rest else None,
        "once": float(once.group(1)) if once else None,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seeds", default="1423815847,99,12345,2027,7")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--logs")
    args, extra = parser.parse_known_args()
    extra = [a for a in extra if a != "--"]
    seeds = [int(s) for s in args.seeds.split(",") if s]
    if args.logs:
        os.makedirs(args.logs, exist_ok=True)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda s: run(args.binary, s, extra, args.logs), seeds))
    for r in results:
        if r["growth"] is None:
            print(f"seed {r['seed']}: no figure (exit code {r['code']})")
        else:
            print(f"seed {r['seed']}: {r['at200']} -> {r['end']} kB at rest, {r['growth']:+.1f} % "
                  f"(sampled at once {r['once']:+.1f} %), exit code {r['code']}")
    figures = [r["growth"] for r in results if r["growth"] is not None]
    if not figures:
        return 1
    print(f"growth after the first 200 actions over {len(figures)} seeds: median {statistics.median(figures):+.1f} %, "
          f"range {min(figures):+.1f} .. {max(figures):+.1f} % (goal: at most 10 %)")
    return 0 if len(figures) == len(seeds) and all(r["code"] == 0 for r in results) else 2


if __name__ == "__main__":
    sys.exit(main())
