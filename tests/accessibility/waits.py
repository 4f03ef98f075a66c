# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
"""The waits of the accessibility runs: each step waits for the state that marks it done, within
a limit that grows on a slow or loaded machine and still ends, so that a hung program fails.

A step's limit is its seconds on an idle machine, times LAB_TEST_TIME_SCALE (1 when unset; more
for a build that runs slower), times the machine's load: the one-minute load average per
processor this script may run on, at least 1 and at most MAX_LOAD_FACTOR, the highest seen while
the step waits (the average lags behind a load that has just begun).
"""

import math
import os
import time

from gi.repository import GLib

SCALE_VARIABLE = "LAB_TEST_TIME_SCALE"
MAX_LOAD_FACTOR = 8.0
POLL_SECONDS = 0.05


class StepFailed(Exception):
    """A step of the run that did not come true in time."""


def environment_scale():
    text = os.environ.get(SCALE_VARIABLE, "")
    if not text:
        return 1.0
    try:
        scale = float(text)
    except ValueError:
        scale = math.nan
    if not (math.isfinite(scale) and scale > 0):
        raise StepFailed(f"{SCALE_VARIABLE} is {text!r}, not a positive number")
    return scale


def load_factor():
    per_processor = os.getloadavg()[0] / len(os.sched_getaffinity(0))
    return min(MAX_LOAD_FACTOR, max(1.0, per_processor))


def seconds_text(seconds):
    return f"{round(seconds, 1):g}"


class Limit:
    """The time one step may take, counted from its start."""

    def __init__(self, seconds):
        self.seconds = seconds
        self.scale = environment_scale()
        self.load = load_factor()
        self.start = time.monotonic()

    def allowed(self):
        return self.seconds * self.scale * self.load

    def passed(self):
        self.load = max(self.load, load_factor())
        return time.monotonic() - self.start >= self.allowed()

    def __str__(self):
        factors = ""
        if self.scale != 1:
            factors += f" × {self.scale:g} from {SCALE_VARIABLE}"
        if self.load > 1:
            factors += f" × {self.load:.1f} for the load average per processor"
        return f"{seconds_text(self.allowed())} s" + (f" ({seconds_text(self.seconds)} s{factors})" if factors else "")


def scaled_milliseconds(milliseconds):
    """A fixed timeout of a library call, scaled as a step's limit is when it starts."""
    return round(Limit(milliseconds / 1000).allowed() * 1000)


def pump_events():
    """Hands the AT-SPI events that have arrived to their listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, seconds, watched=None):
    """Polls probe() until it returns something true, and returns that.

    `what` names the awaited state in the failure. A call into a window that is just opening or
    closing may fail: that counts as "not yet". The wait ends at once when a process of `watched`
    ({name: process}) has exited.
    """
    limit = Limit(seconds)
    last_error = None
    while True:
        pump_events()
        for name, process in (watched or {}).items():
            if process.poll() is not None:
                raise StepFailed(f"{what}: {name} exited with status {process.returncode}")
        try:
            result = probe()
            if result:
                return result
        except (GLib.Error, RuntimeError, LookupError) as error:
            last_error = error
        if limit.passed():
            detail = f" (last error: {last_error})" if last_error else ""
            raise StepFailed(f"{what}: not within {limit}{detail}")
        time.sleep(POLL_SECONDS)
