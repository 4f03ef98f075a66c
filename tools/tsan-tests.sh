#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Builds the tests of the program's two threaded components with ThreadSanitizer in build-tsan/
# and runs them: the JPEG region decoder, which decodes the lower rows of a picture in a worker
# thread (its own test and the picture control's), and the clip player, whose libpulse stream
# callbacks run on the connection's thread (with the private PulseAudio service of ./test.sh, and
# without a server). Only these targets are built. Fails on a failed test and on any
# ThreadSanitizer report; tools/tsan.supp holds the suppressions, each with its reason. CC and CXX
# choose the compiler (the system's clang by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

./tools/install-deps.sh build program tests sanitize
export CC=${CC:-clang}
export CXX=${CXX:-clang++}

tests=(tst_jpeg_region_decoder tst_picture_control tst_clip_player tst_clip_player_no_server)

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLAB_TSAN=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target "${tests[@]}"

. tools/test-services.sh
start_test_services

# Every report goes to a file of its own, so that one from a process whose failure a test does
# not look at still fails the run.
reports="$root/build-tsan/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan.supp"
export TSAN_OPTIONS="$TSAN_OPTIONS:print_suppressions=0:log_path=$reports/report"

status=0
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
(
    cd build-tsan
    ctest --output-on-failure --timeout 600 -R "$pattern"
) || status=$?

if [ -n "$(find "$reports" -type f -print -quit)" ]; then
    for report in "$reports"/*; do
        echo "---- $report" >&2
        cat "$report" >&2
    done
    echo "tsan-tests.sh: ThreadSanitizer reports above" >&2
    status=1
fi
exit "$status"
