#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# tools/fuzz.sh [SECONDS]   (default 60)
#
# Builds the libFuzzer targets under fuzz/ with clang in build-fuzz/ and runs each one for
# SECONDS on a scratch copy of its seed corpus, so that the inputs it discovers never land in
# the repository. Fails if any target finds a crash, a leak, undefined behaviour, a broken
# invariant or an input that runs too long; the input that did it is kept under
# build-fuzz/artifacts/<target>/ and can be replayed with build-fuzz/fuzz/<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: tools/fuzz.sh [SECONDS]" >&2
    exit 2
    ;;
esac

targets=(fuzz_combination fuzz_help_text fuzz_wav_source fuzz_jpeg_region fuzz_class_list)

./tools/install-deps.sh build sanitize
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAB_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers

scratch=$(mktemp -d /tmp/ikm30-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# detect_stack_use_after_return is left to the sanitized suite: it makes the targets 7 times slower.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

failed=()
for target in "${targets[@]}"; do
    work="$scratch/$target"
    artifacts="$root/build-fuzz/artifacts/$target"
    mkdir -p "$work/corpus" "$work/tmp" "$artifacts"
    cp fuzz/corpus/"$target"/* "$work/corpus/"
    echo "== $target: ${seconds} s"
    # The targets write their temporary files under TMPDIR, which goes with the scratch copy.
    if TMPDIR="$work/tmp" "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus" >"$work/log" 2>&1; then
        grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" || true
        echo "== $target: passed ($(find "$work/corpus" -type f | wc -l) corpus entries)"
    else
        tail -n 60 "$work/log"
        echo "== $target: FAILED; the input is under build-fuzz/artifacts/$target/" >&2
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: ${failed[*]} failed" >&2
    exit 1
fi
echo "fuzz.sh: every target ran ${seconds} s without a finding"
