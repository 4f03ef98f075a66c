# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""The waits of the accessibility runs: a slow step holds on a loaded or scaled run, a hung one
still fails in bounded time and says what it awaited and for how long.

Usage: /usr/bin/python3 -m unittest test_waits (from this folder; no display needed)
"""

import os
import subprocess
import time
import unittest
from unittest import mock

import waits

BASE_SECONDS = 0.2
PROCESSORS = len(os.sched_getaffinity(0))


def load(per_processor, from_second=0.0):
    """A one-minute load average of `per_processor` per processor, from `from_second` on (idle
    before): the real one would make the limits depend on what else the machine runs."""
    start = time.monotonic()

    def average():
        current = per_processor if time.monotonic() - start >= from_second else 0.0
        return (current * PROCESSORS,) * 3

    return mock.patch.object(waits.os, "getloadavg", side_effect=average)


def scale(text):
    environment = {key: value for key, value in os.environ.items() if key != waits.SCALE_VARIABLE}
    if text is not None:
        environment[waits.SCALE_VARIABLE] = text
    return mock.patch.dict(waits.os.environ, environment, clear=True)


def comes_true_after(seconds):
    start = time.monotonic()
    return lambda: time.monotonic() - start >= seconds and "done"


class WaitsTest(unittest.TestCase):
    def test_slow_step_holds(self):
        # The step takes 2.5 times its idle limit.
        for name, scale_text, per_processor, from_second in [
            ("scaled from the environment", "4", 0, 0),
            ("loaded machine", None, 4, 0),
            ("load that comes during the wait", None, 4, 0.1),
        ]:
            with self.subTest(name), scale(scale_text), load(per_processor, from_second):
                self.assertEqual(waits.wait_for("the step", comes_true_after(2.5 * BASE_SECONDS), BASE_SECONDS),
                                 "done")

    def test_hung_step_fails_in_bounded_time(self):
        for name, scale_text, per_processor, allowed, message in [
            ("idle", None, 0.5, BASE_SECONDS, "the window: not within 0.2 s"),
            ("scaled from the environment", "3", 0, 3 * BASE_SECONDS,
             "the window: not within 0.6 s (0.2 s × 3 from LAB_TEST_TIME_SCALE)"),
            ("load beyond the cap", "2", 1000, 2 * waits.MAX_LOAD_FACTOR * BASE_SECONDS,
             "the window: not within 3.2 s (0.2 s × 2 from LAB_TEST_TIME_SCALE"
             " × 8.0 for the load average per processor)"),
        ]:
            with self.subTest(name), scale(scale_text), load(per_processor):
                start = time.monotonic()
                with self.assertRaises(waits.StepFailed) as failure:
                    waits.wait_for("the window", lambda: None, BASE_SECONDS)
                elapsed = time.monotonic() - start
                self.assertEqual(str(failure.exception), message)
                self.assertGreaterEqual(elapsed, allowed)
                self.assertLess(elapsed, allowed + 5)

    def test_exited_process_ends_the_wait(self):
        running = subprocess.Popen(["sleep", "60"])
        exited = subprocess.Popen(["sh", "-c", "exit 3"])
        exited.wait()
        try:
            with scale(None), load(0), self.assertRaises(waits.StepFailed) as failure:
                waits.wait_for("the step", lambda: None, 60, {"the program": running, "Orca": exited})
            self.assertEqual(str(failure.exception), "the step: Orca exited with status 3")
        finally:
            running.kill()
            running.wait()

    def test_bad_scale_refused(self):
        for text in ["0", "-2", "two", "nan", "inf"]:
            with self.subTest(text), scale(text), self.assertRaises(waits.StepFailed) as failure:
                waits.wait_for("the window", lambda: True, BASE_SECONDS)
            self.assertIn(waits.SCALE_VARIABLE, str(failure.exception))


if __name__ == "__main__":
    unittest.main()
