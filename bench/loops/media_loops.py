#!/usr/bin/env python3
"""Runs the media-heavy tests again and again under load, and counts runs and failures per test.

    bench/loops/media_loops.py BUILD_DIR [--minutes M] [--runs N] [--at-once K] [--cores 0,1]
                               [--load J] [--tests REGEX] [--out DIR]

Each test runs through ctest (its environment, time-out and the test guard, which prints the
stacks of a test that hangs) with the fixtures' setup and cleanup left out: the shared sound server
and the content server are started once before the loop and stopped after it. The test run least
so far goes next; a test ctest runs alone (RUN_SERIAL) runs with no other test of the loop beside
it. With --load J the rest of the suite (every test the loop does not run) runs beside the loop,
J at a time, again and again. With --cores the loop and the load are held to those cores.

The loop ends after --minutes or when every test has --runs runs, whichever comes first; a test
that is running then is let finish. Every failed run's output is kept in the out folder
(fail-NAME-RUN.log), and summary.txt there says runs and failures per test, updated after every run.
Not part of the suite: a loop takes hours.
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

MEDIA = r"^tst_(sound|video|lesson_|game|record|walk$|lifecycle$)"
FIXTURE_SETUP = ["gst_registry", "pulse_start", "content_server_start"]
FIXTURE_CLEANUP = ["pulse_stop", "content_server_stop"]


def ctest_tests(build):
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                           capture_output=True, text=True).stdout
    tests = {}
    for t in json.loads(shown)["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        tests[t["name"]] = {"serial": bool(props.get("RUN_SERIAL", False))}
    return tests


def exact(names):
    return "^(" + "|".join(re.escape(n) for n in names) + ")$"


def ctest_command(build, regex, jobs=1):
    return ["ctest", "--test-dir", build, "--output-on-failure", "-FA", ".*", "-j", str(jobs),
            "-R", regex]


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--runs", type=int, default=300)
    ap.add_argument("--at-once", type=int, default=4)
    ap.add_argument("--cores", default="")
    ap.add_argument("--load", type=int, default=0)
    ap.add_argument("--tests", default=MEDIA)
    ap.add_argument("--out", default="")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    out = args.out or tempfile.mkdtemp(prefix="media-loops-")
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="media-loops-xdg-"))
    pin = ["taskset", "-c", args.cores] if args.cores else []

    every = ctest_tests(build)
    looped = sorted(n for n in every if re.search(args.tests, n))
    others = sorted(n for n in every if n not in looped and n not in FIXTURE_SETUP + FIXTURE_CLEANUP)
    print(f"media_loops: {len(looped)} tests: {' '.join(looped)}; output in {out}", flush=True)

    subprocess.run(pin + ctest_command(build, exact(FIXTURE_SETUP), 2), env=env, check=True,
                   stdout=subprocess.DEVNULL)

    runs = defaultdict(int)
    failures = defaultdict(list)
    seconds = defaultdict(float)
    loads = []
    running = {}  # name -> (process, started, log file)
    load = None
    load_rounds = 0
    deadline = time.monotonic() + args.minutes * 60

    def write_summary():
        with open(os.path.join(out, "summary.txt"), "w") as f:
            mean = sum(loads) / len(loads) if loads else 0
            f.write(f"cores {args.cores or 'all'}, {args.at_once} at once, suite beside: "
                    f"{'%d at a time, %d rounds' % (args.load, load_rounds) if args.load else 'no'}, "
                    f"load average at the runs' starts: mean {mean:.1f}, max {max(loads, default=0):.1f}\n")
            for name in looped:
                n = runs[name]
                failed = failures[name]
                mean_s = seconds[name] / n if n else 0
                f.write(f"{name:28s} {n - len(failed):4d}/{n:<4d} passed  ({mean_s:5.1f} s a run)"
                        f"{'  failed: ' + ', '.join(map(str, failed)) if failed else ''}\n")

    def start(name):
        log = open(os.path.join(out, f"run-{name}.log"), "w")
        p = subprocess.Popen(pin + ctest_command(build, exact([name])), env=env, stdout=log,
                             stderr=subprocess.STDOUT)
        running[name] = (p, time.monotonic(), log)
        loads.append(load_average())

    def reap(name):
        p, started, log = running.pop(name)
        log.close()
        runs[name] += 1
        seconds[name] += time.monotonic() - started
        path = os.path.join(out, f"run-{name}.log")
        if p.returncode != 0:
            failures[name].append(runs[name])
            os.replace(path, os.path.join(out, f"fail-{name}-{runs[name]}.log"))
            print(f"media_loops: {name} run {runs[name]} FAILED "
                  f"(fail-{name}-{runs[name]}.log)", flush=True)
        write_summary()

    # SIGINT or SIGTERM (a background job ignores SIGINT unless told otherwise) ends the loop as
    # its deadline does.
    def stop(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)

    try:
        while True:
            if args.load and (load is None or load.poll() is not None):
                if load is not None:
                    load_rounds += 1
                load = subprocess.Popen(pin + ctest_command(build, exact(others), args.load), env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
            for name in [n for n, (p, _, _) in running.items() if p.poll() is not None]:
                reap(name)
            over = time.monotonic() > deadline or all(runs[n] >= args.runs for n in looped)
            if over:
                if not running:
                    break
            else:
                serial_running = any(every[n]["serial"] for n in running)
                candidates = sorted((n for n in looped if n not in running and runs[n] < args.runs),
                                    key=lambda n: runs[n])
                for name in candidates:
                    if len(running) >= args.at_once or serial_running:
                        break
                    # A test that runs alone waits, when it is next, for the others to end.
                    if every[name]["serial"]:
                        if not running:
                            start(name)
                        break
                    start(name)
            time.sleep(0.2)
    except KeyboardInterrupt:
        print("media_loops: stopped; the running tests finish", flush=True)
    finally:
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        for name, (p, _, _) in list(running.items()):
            p.wait()
            reap(name)
        if load is not None:
            # The load's tests, their guards and what they started: all of its session.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(load.pid, sig)
                    load.wait(timeout=10)
                    break
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    pass
        subprocess.run(ctest_command(build, exact(FIXTURE_CLEANUP), 2), env=env,
                       stdout=subprocess.DEVNULL)
        write_summary()
    print(open(os.path.join(out, "summary.txt")).read(), end="")
    return 1 if any(failures.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
