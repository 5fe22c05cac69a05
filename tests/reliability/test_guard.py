#!/usr/bin/env python3
"""The test guard: a test that hangs has the stacks of every thread of its processes printed and
is ended; a test that ends keeps its exit code or its signal.

    test_guard.py <scripts/test-guard> <hang_probe>
"""
import os
import subprocess
import sys
import tempfile
import unittest

GUARD = PROBE = None


def guard(*command, env=None):
    done = subprocess.run([sys.executable, GUARD, *command], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, env=env, timeout=120)
    return done.returncode, done.stdout.decode(errors="replace")


def ended(pid):
    # Gone, or a zombie left for a parent that no longer waits.
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


class TestGuard(unittest.TestCase):
    def test_a_hang_shows_every_thread_of_every_process_and_ends(self):
        with tempfile.TemporaryDirectory() as tmp:
            pids_file = os.path.join(tmp, "pids")
            code, out = guard("--limit", "1", "--", PROBE, pids_file)
            with open(pids_file) as f:
                pids = [int(line) for line in f.read().split()]
        self.assertEqual(code, 124, out)
        self.assertEqual(len(pids), 2, out)
        for pid in pids:
            self.assertIn(f"===== process {pid} ", out)
            self.assertTrue(ended(pid), f"process {pid} still runs")
        # Both threads of both processes, by name and by the function they are stuck in.
        self.assertEqual(out.count('"probe-worker" state'), 2, out)
        self.assertGreaterEqual(out.count("hangProbeTakeBoth"), 4, out)
        self.assertIn("hung (limit 1 s", out)

    def test_what_a_hung_or_killed_test_left_detached_is_ended_too(self):
        # A private sound server starts detached from the test's tree, as this sleep does.
        leave = "(setsid sleep 300 >/dev/null 2>&1 & echo $! > {}) ; {}"
        for last, expected in (("sleep 60", 124), ("kill -KILL $$", -9), ("exit 0", 0)):
            with self.subTest(last=last), tempfile.TemporaryDirectory() as tmp:
                pid_file = os.path.join(tmp, "pid")
                code, out = guard("--limit", "2", "--", "sh", "-c", leave.format(pid_file, last))
                with open(pid_file) as f:
                    pid = int(f.read())
                self.assertEqual(code, expected, out)
                if expected == 0:
                    # A test that ends well may leave a server for the tests after it.
                    self.assertFalse(ended(pid), out)
                    os.kill(pid, 9)
                    continue
                self.assertTrue(ended(pid), f"detached process {pid} still runs: {out}")
                self.assertIn(f"sleep {pid}", out)
                if expected == 124:
                    self.assertIn(f"===== process {pid} ", out)

    def test_the_limit_follows_the_time_out(self):
        env = dict(os.environ, MURRIN_TEST_TIMEOUT="2")
        code, out = guard("--", "sleep", "60", env=env)
        self.assertEqual(code, 124, out)
        self.assertIn("of a 2 s time-out", out)

    def test_an_ending_test_keeps_its_outcome(self):
        for script, expected in (("exit 0", 0), ("exit 3", 3), ("kill -SEGV $$", -11)):
            with self.subTest(script=script):
                code, out = guard("--", "sh", "-c", script)
                self.assertEqual(code, expected, out)
                self.assertNotIn("test-guard", out)

    def test_off_runs_the_command_itself(self):
        env = dict(os.environ, MURRIN_TEST_GUARD="off", MURRIN_TEST_TIMEOUT="1")
        code, out = guard("--", "sh", "-c", "sleep 2; exit 5", env=env)
        self.assertEqual(code, 5, out)
        self.assertNotIn("test-guard", out)


if __name__ == "__main__":
    GUARD, PROBE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
