#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Turns the raw results bench/run.sh leaves in a directory into the one table it prints:
# figure | ours | baseline | ratio | goal | met. Exits with status 1 when a goal is missed.

import glob
import json
import os
import statistics
import sys

results = sys.argv[1]


def path(name):
    return os.path.join(results, name)


def key_values(name):
    values = {}
    with open(path(name), encoding="utf-8") as stream:
        for line in stream:
            key, sep, value = line.strip().partition("=")
            if sep:
                try:
                    values[key] = float(value)
                except ValueError:
                    values[key] = value
    return values


def rounds(pattern, key):
    """The value of `key` in every round's file matching `pattern`."""
    found = []
    for name in sorted(glob.glob(path(pattern))):
        values = key_values(os.path.basename(name))
        if key not in values:
            sys.exit(f"summarize: {os.path.basename(name)} has no {key}")
        found.append(values[key])
    if not found:
        sys.exit(f"summarize: no results for {pattern}")
    return found


def hyperfine_times(pattern, command_index):
    times = []
    for name in sorted(glob.glob(path(pattern))):
        with open(name, encoding="utf-8") as stream:
            times += json.load(stream)["results"][command_index]["times"]
    if not times:
        sys.exit(f"summarize: no start-up times in {pattern}")
    return times


def hyperfine_cpu(pattern, command_index):
    """User plus system time per round (hyperfine reports their means)."""
    times = []
    for name in sorted(glob.glob(path(pattern))):
        with open(name, encoding="utf-8") as stream:
            result = json.load(stream)["results"][command_index]
            times.append(result["user"] + result["system"])
    return times


def gbench_medians(name, field):
    """Median `field` per benchmark name from a Google Benchmark JSON report with aggregates."""
    with open(path(name), encoding="utf-8") as stream:
        report = json.load(stream)
    medians = {}
    for entry in report["benchmarks"]:
        if entry.get("error_occurred"):
            sys.exit(f"summarize: {entry['name']}: {entry.get('error_message')}")
        if entry.get("aggregate_name") == "median":
            medians[entry["run_name"].split("/")[0]] = entry
    return {run: entry[field] for run, entry in medians.items()}, medians


rows = []
missed = []


def row(figure, ours, baseline, ratio, goal, met, unit_format):
    mark = "info" if met is None else ("yes" if met else "**NO**")
    if met is False:
        missed.append(figure)
    rows.append((figure, unit_format(ours), unit_format(baseline) if baseline is not None else "—",
                 f"{ratio:.2f}" if ratio is not None else "—", goal, mark))


ms = lambda value: f"{value:.1f} ms"
us = lambda value: f"{value:.0f} µs"
pct = lambda value: f"{value:.3f} %"
mb = lambda value: f"{value:.1f} MB"

# 1. Start-up to the first paint.
ours = statistics.median(hyperfine_times("startup_*.json", 0)) * 1000
bare = statistics.median(hyperfine_times("startup_*.json", 1)) * 1000
row("1. Start-up to first paint of the main window (wall)", ours, bare, ours / bare, "ratio ≤ 1.25",
    ours / bare <= 1.25, ms)

cpu = lambda index: statistics.median(hyperfine_cpu("startup_*.json", index)) * 1000
row("1. … CPU time (user + system) to first paint", cpu(0), cpu(1), cpu(0) / cpu(1), "—", None, ms)

# 2. First drawing of a gallery picture: wall time, as the control decodes in two threads.
real, entries = gbench_medians("picture.json", "real_time")
cpu, _ = gbench_medians("picture.json", "cpu_time")
ours = real["PictureControlFirstDraw"]
whole = real["LibjpegTurboWholeDecode"]
row("2. Gallery picture, first drawing through the control (two threads) vs libjpeg-turbo whole decode (wall)",
    ours, whole, ours / whole, "ratio ≤ 0.55", ours / whole <= 0.55, us)
row("2. … vs QImage whole decode (wall)", ours, real["QImageWholeDecode"], ours / real["QImageWholeDecode"], "—",
    None, us)
process_cpu = entries["PictureControlFirstDraw"]["process_cpu_us"]
row("2. … CPU time of both threads vs the whole decode's", process_cpu, cpu["LibjpegTurboWholeDecode"],
    process_cpu / cpu["LibjpegTurboWholeDecode"], "—", None, us)

# 3. Idle and animation CPU, as a share of one core; the bare window idles alongside.
bare_idle = statistics.median(rounds("cpu_*_bare.txt", "cpu_percent"))
ratio = lambda value: value / bare_idle if bare_idle > 0 else None
for kind, label in (("hidden", "scheme window hidden"), ("shown", "scheme window shown, start mode")):
    value = statistics.median(rounds(f"cpu_*_{kind}.txt", "cpu_percent"))
    row(f"3. Idle CPU over 30 s, timer ticking, {label}", value, bare_idle, ratio(value), "≤ 0.3 %",
        value <= 0.3, pct)
paints = sum(rounds("cpu_*_hidden.txt", "paints")) + sum(rounds("cpu_*_shown.txt", "paints"))
ticks = sum(rounds("cpu_*_hidden.txt", "ticks")) + sum(rounds("cpu_*_shown.txt", "ticks"))
rows.append(("3. Paint events in idle ticks (all idle runs)", f"{paints:.0f} in {ticks:.0f} ticks", "—", "—", "0",
             "yes" if paints == 0 else "**NO**"))
if paints != 0:
    missed.append("idle paints")
phase = statistics.median(rounds("cpu_*_phase1.txt", "cpu_percent"))
if min(rounds("cpu_*_phase1.txt", "phase_completed")) != 1:
    sys.exit("summarize: phase 1 of the scheme run did not finish")
row("3. CPU over phase 1 of the scheme run (clip playing)", phase, bare_idle, ratio(phase), "≤ 3 %", phase <= 3.0,
    pct)

# 4. Peak resident memory.
ours = statistics.median(rounds("memory_*_lab.txt", "peak_rss_kib")) / 1024
bare = statistics.median(rounds("memory_*_bare.txt", "peak_rss_kib")) / 1024
row(f"4. Peak resident memory after gallery, scheme run, value walkthrough (+{ours - bare:.1f} MB)", ours, bare,
    ours / bare, "≤ bare + 45 MB", ours - bare <= 45, mb)

# 5. Clip start.
real, entries = gbench_medians("clip.json", "real_time")
for run, entry in entries.items():
    if entry.get("started", 0) < 1:
        sys.exit(f"summarize: {run}: the audio output did not start at every clip")
ours = real["PlayClipStreaming"]
row("5. Clip start, PlayClip to return, 60 s clip", ours, real["PlayWholeDecoded"], ours / real["PlayWholeDecoded"],
    "≤ 5 ms", ours <= 5.0, ms)
first = statistics.median(rounds("clip_first_*_streaming.txt", "first_clip_ms"))
first_whole = statistics.median(rounds("clip_first_*_whole.txt", "first_clip_ms"))
row("5. … first clip of a process (connects to the audio server)", first, first_whole, first / first_whole, "—",
    None, ms)

# 6. The largest help text, opened and drawn to its end: one line of letters against ordinary text.
real, _ = gbench_medians("help_text.json", "real_time")
ours = real["OneLineOfOneMebibyte"]
row("6. Help text of 1 MiB, opening to the first drawing and to its end: one line of letters vs ordinary text",
    ours, real["OrdinaryTextOfOneMebibyte"], ours / real["OrdinaryTextOfOneMebibyte"], "≤ 1000 ms",
    ours <= 1000.0, ms)

# 7. The teacher's companion: 99 variants with a class list and every output, against one card.
ours = statistics.median(hyperfine_times("workbook_*.json", 0)) * 1000
one = statistics.median(hyperfine_times("workbook_*.json", 1)) * 1000
row("7. Workbook: 99 variants with a class list, every part of the PDF, CSV and Moodle, vs one card alone (wall)",
    ours, one, ours / one, "≤ 500 ms", ours <= 500.0, ms)

# 8. The companding demonstration: a minute of sound coded, decoded and written, against sox.
ours = statistics.median(hyperfine_times("listen_*.json", 0)) * 1000
sox = statistics.median(hyperfine_times("listen_*.json", 1)) * 1000
row("8. Workbook listen: a 60 s stereo clip mixed, coded by A-law, decoded and written as WAV, vs sox mixing it "
    "at a gain (wall)", ours, sox, ours / sox, "≤ 500 ms", ours <= 500.0, ms)

header = ("figure", "ours", "baseline", "ratio", "goal", "met")
print("| " + " | ".join(header) + " |")
print("|" + "|".join("---" for _ in header) + "|")
for cells in rows:
    print("| " + " | ".join(cells) + " |")
sys.exit(1 if missed else 0)
