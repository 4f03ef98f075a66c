#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (leak
# checking included) in build-asan/, and runs the whole suite through ctest under the same
# private Xvfb and PulseAudio services as ./test.sh, side by side as ./test.sh runs it (the tests
# on the X display take turns). Fails on a failed test and on any
# sanitizer report, also one from a process a test starts. Leaks are suppressed only inside
# system libraries (tools/lsan.supp). CC and CXX choose the compiler (the system's clang by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

./tools/install-deps.sh build program tests sanitize
export CC=${CC:-clang}
export CXX=${CXX:-clang++}

# Also for the build: the asset renderer runs as part of it. Not strict_string_checks: system
# libraries legitimately hand unterminated buffers to strndup (libxkbcommon-x11 does).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export ASAN_OPTIONS="$ASAN_OPTIONS:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLAB_SANITIZE=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"

. tools/test-services.sh
start_test_services

# Every report goes to a file of its own, so that one from a child process that a test does not
# look at still fails the run.
reports="$root/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# Tests labelled "traced" run the program under strace and go apart: LeakSanitizer cannot work
# under ptrace, and the directories that log_path makes at start-up would show in their audit of
# what the program touches. They run without leak checking, with their reports on stderr.
traced='^traced$'
# The run by ear types its keys in step with Orca's speech; under the sanitizers the program runs
# several times slower, its accessibility bridge lets key events time out ("NoReply"), and keys
# land out of step with what Orca has said. It runs in ./test.sh's suites on both Qt builds; here
# the AT-SPI run covers the same windows.
by_ear='^by-ear$'

status=0
(
    cd build-asan
    ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$reports/report" UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$reports/report" \
        ctest --output-on-failure --timeout 600 --parallel "$(nproc)" -LE "$traced|$by_ear"
) || status=$?
(
    cd build-asan
    ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure --timeout 600 -L "$traced" --no-tests=ignore
) || status=$?

if [ -n "$(find "$reports" -type f -print -quit)" ]; then
    for report in "$reports"/*; do
        echo "---- $report" >&2
        cat "$report" >&2
    done
    echo "sanitized-tests.sh: sanitizer reports above" >&2
    status=1
fi
exit "$status"
