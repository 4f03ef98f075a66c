#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs every performance benchmark and prints one table: figure | ours | baseline | ratio |
# goal | met. Exits with status 1 when a goal is missed. Installs the benchmarks' packages, builds
# what is missing in the build ./test.sh makes (build/, or build-qt5/ with LAB_QT_MAJOR=5), starts
# a private Xvfb display, D-Bus session bus and PulseAudio server with a null sink
# (tools/test-services.sh), and stops them again. Progress goes to standard
# error; the raw results stay in that build's bench/results/.
#
# Every figure is a median of repeated runs, and every comparison sets two things measured
# alternately (or side by side) in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

. tools/qt-choice.sh
./tools/install-deps.sh build program tests bench
bin="$build/bench"
lab="$build/lab"
say() { echo "bench/run.sh: $*" >&2; }

# Configuring again is cheap; it also picks up the bench directory in an older build tree.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DLAB_BENCH=ON "${qt_choice[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" \
    --target bench-bare-window bench-lab-session bench-picture bench-clip-start bench-help-text lab-files \
    ikm30-workbook >/dev/null

results="$bin/results"
rm -rf "$results"
mkdir -p "$results"

. "$root/tools/test-services.sh"
start_test_services --dbus
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8

bin=$(realpath "$bin")
results=$(realpath "$results")
workbook=$(realpath "$build/bin/ikm30-workbook")
cd "$lab" # the program runs in its laboratory directory: the help text and the clips
say "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# A command against its baseline in ROUNDS rounds of RUNS runs each, one after the other (two
# warm-up runs before the first round), so that a change in the load of the machine hits both
# alike; the rounds' results in $results/NAME_ROUND.json.
#   hyperfine_rounds NAME ROUNDS RUNS COMMAND BASELINE
hyperfine_rounds() {
    local name=$1 rounds=$2 runs=$3 command=$4 baseline=$5 round warmup
    for round in $(seq 1 "$rounds"); do
        warmup=0
        [ "$round" -eq 1 ] && warmup=2
        hyperfine -N --warmup "$warmup" --runs "$runs" --export-json "$results/${name}_$round.json" \
            "$command" "$baseline" >/dev/null 2>"$results/$name.log" \
            || { say "$name failed"; cat "$results/$name.log" >&2; exit 1; }
    done
}

# 1. Start-up: many short rounds of both.
say "start-up"
hyperfine_rounds startup 15 2 "$bin/bench-lab-session startup" "$bin/bench-bare-window startup"
for round in 1 2 3; do
    timeout 180 "$bin/bench-lab-session" startup-phases >"$results/startup_phases_$round.txt" 2>/dev/null
done

# 2. The first drawing of a gallery picture; the three benchmarks interleave at random.
say "picture"
"$bin/bench-picture" --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$results/picture.json" 2>"$results/picture.log"

# 3. CPU: the program idle (scheme window hidden, then shown), phase 1 of the scheme run and the
# bare window idle, all four side by side, three rounds.
say "CPU (3 rounds of 30 s)"
for round in 1 2 3; do
    timeout 180 "$bin/bench-lab-session" idle-hidden 30 >"$results/cpu_${round}_hidden.txt" 2>"$results/cpu_${round}_hidden.log" &
    hidden=$!
    timeout 180 "$bin/bench-lab-session" idle-shown 30 >"$results/cpu_${round}_shown.txt" 2>"$results/cpu_${round}_shown.log" &
    shown=$!
    timeout 180 "$bin/bench-lab-session" phase1 >"$results/cpu_${round}_phase1.txt" 2>"$results/cpu_${round}_phase1.log" &
    phase=$!
    timeout 180 "$bin/bench-bare-window" idle 30 >"$results/cpu_${round}_bare.txt" 2>"$results/cpu_${round}_bare.log" &
    bare=$!
    wait "$hidden" "$shown" "$phase" "$bare"
done

# 4. Memory: the program's whole tour and the bare window, alternately.
say "memory"
for round in 1 2 3; do
    timeout 180 "$bin/bench-lab-session" memory >"$results/memory_${round}_lab.txt" 2>"$results/memory_${round}_lab.log"
    timeout 180 "$bin/bench-bare-window" memory >"$results/memory_${round}_bare.txt" 2>"$results/memory_${round}_bare.log"
done

# 5. Clip start: repeated starts, interleaved at random, then the first clip of fresh processes.
say "clip start"
"$bin/bench-clip-start" --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$results/clip.json" 2>"$results/clip.log"
for round in 1 2 3 4 5; do
    "$bin/bench-clip-start" first streaming >"$results/clip_first_${round}_streaming.txt" 2>/dev/null
    "$bin/bench-clip-start" first whole >"$results/clip_first_${round}_whole.txt" 2>/dev/null
done

# 6. The largest help text the window takes, worst case against an ordinary text.
say "help text"
"$bin/bench-help-text" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$results/help_text.json" 2>"$results/help_text.log"

# 7. The teacher's companion: a group of 99 with its class list, every part of the PDF, the CSV
# and the Moodle file, against one card alone (the program's start, its fonts and one page).
say "workbook"
out=$(mktemp -d)
for i in $(seq 1 99); do echo "Студентова Анастасия Вячеславовна $i"; done >"$out/names.txt"
hyperfine_rounds workbook 5 3 \
    "$workbook variants --names $out/names.txt --seed 2026 --group ИКС-21 -o $out/all.pdf --answers $out/all.csv --moodle $out/all.xml" \
    "$workbook variants --count 1 --seed 2026 --parts cards -o $out/one.pdf"
rm -rf "$out"

# 8. The companding demonstration: a minute of CD sound (44.1 kHz stereo) mixed to one channel,
# coded and decoded by A-law and written as a WAV, against sox mixing the same clip to one
# channel at a gain (the same file work without the coder).
say "listen"
out=$(mktemp -d)
sox -n -r 44100 -b 16 -c 2 "$out/clip.wav" synth 60 sine 440 sine 660 vol 0.5
hyperfine_rounds listen 5 3 \
    "$workbook listen --coder alaw --level -30 --input $out/clip.wav -o $out/coded.wav" \
    "sox $out/clip.wav $out/mixed.wav remix - vol -30dB"
rm -rf "$out"

say "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$root/bench/summarize.py" "$results"
