#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Tries build-deps.sh's seed folder (LAB_WINDOWS_CACHE_SEED) with a stand-in build of the current
# recipe, a few files that name the folder it was "built" in: packed with --pack-seed, a sound
# seed is taken into a cache elsewhere (a name with a space and an ampersand) and made to name
# that cache; a damaged one, one without its checksum and one of another recipe are refused with
# a message, and the libraries are then built as without a seed (seen starting, then stopped). The
# seed folder is never written to. Needs the packages of the group windows (build-deps.sh
# installs them); takes a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deps="$here/build-deps.sh"
scratch=$(mktemp -d /tmp/ikm30-seed-test.XXXXXX)
builder=""
cleanup() {
    [ -n "$builder" ] && kill -- -"$builder" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
    echo "test-seed.sh: FAIL: $*" >&2
    failures=$((failures + 1))
}

recipe=$("$deps" --recipe)
hash=$(printf '%s\n' "$recipe" | sha256sum | cut -c1-16)

# The stand-in build, finished, in the cache it was made in.
built="$scratch/built-here"
old="$built/$hash"
mkdir -p "$old/done" "$old/prefix/lib/pkgconfig" "$old/prefix/bin" "$old/prefix/lib/cmake/Qt6BuildInternals"
printf '%s\n' "$recipe" >"$old/recipe.txt"
touch "$old/done/zlib" "$old/done/qtbase" "$old/complete"
printf 'prefix=%s/prefix\nlibdir=${prefix}/lib\n' "$old" >"$old/prefix/lib/pkgconfig/zlib.pc"
printf 'QMAKE_PRL_BUILD_DIR = %s/build/qtbase/src/corelib\n' "$old" >"$old/prefix/lib/Qt6Core.prl"
printf '[Paths]\nHostData=..%s/prefix\n' "$old" >"$old/prefix/bin/target_qt.conf"
printf 'set(qtbi_orig_prefix "%s/prefix")\n' "$old" >"$old/prefix/lib/cmake/Qt6BuildInternals/QtBuildInternalsExtra.cmake"
printf 'MZ\0\0%s/src/qtbase/qobject.cpp\0' "$old" >"$old/prefix/bin/Qt6Core.dll"

seed="$scratch/seed"
LAB_WINDOWS_CACHE="$built" "$deps" --pack-seed "$seed" 2>/dev/null
[ -f "$seed/$hash.tar.xz" ] || fail "--pack-seed wrote no $seed/$hash.tar.xz"
(cd "$seed" && sha256sum -c --status SHA256SUMS) || fail "--pack-seed's SHA256SUMS does not hold"
rm -rf "$built"

seed_state() { find "$1" -printf '%p %s %T@ %m\n' | sort; sha256sum "$1"/*; }
before=$(seed_state "$seed")

# A sound seed, taken into a cache whose name needs care in sed and in the shell.
cache="$scratch/the cache & co"
top="$cache/$hash"
printed=$(LAB_WINDOWS_CACHE="$cache" LAB_WINDOWS_CACHE_SEED="$seed" "$deps" 2>"$scratch/sound.log") \
    || fail "a sound seed: build-deps.sh failed: $(cat "$scratch/sound.log")"
[ "$printed" = "$top/prefix" ] || fail "a sound seed: printed '$printed', not $top/prefix"
grep -q "unpacked the seed" "$scratch/sound.log" || fail "a sound seed: it did not say it took the seed"
[ -e "$top/complete" ] && [ -e "$top/done/qtbase" ] || fail "a sound seed: the cache is not complete"
[ "$(cat "$top/recipe.txt")" = "$recipe" ] || fail "a sound seed: the cache's recipe differs"
grep -qxF "prefix=$top/prefix" "$top/prefix/lib/pkgconfig/zlib.pc" \
    || fail "a sound seed: zlib.pc names $(head -n 1 "$top/prefix/lib/pkgconfig/zlib.pc")"
grep -qxF "HostData=..$top/prefix" "$top/prefix/bin/target_qt.conf" || fail "a sound seed: target_qt.conf not moved"
left=$(grep -rlIF "$old" "$cache" || true)
[ -z "$left" ] || fail "a sound seed: these still name the old folder: $left"
cmp -s <(printf 'MZ\0\0%s/src/qtbase/qobject.cpp\0' "$old") "$top/prefix/bin/Qt6Core.dll" \
    || fail "a sound seed: a binary file was changed"
again=$(LAB_WINDOWS_CACHE="$cache" LAB_WINDOWS_CACHE_SEED="$seed" "$deps" 2>"$scratch/again.log")
{ [ "$again" = "$top/prefix" ] && grep -q "reusing" "$scratch/again.log"; } || fail "a second run does not reuse the cache"

# Seeds not to be used: each is refused with its reason, and the build starts as without one.
refused() {
    local name=$1 reason=$2 seed_dir=$3 log="$scratch/$1.log"
    setsid env LAB_WINDOWS_CACHE="$scratch/cache-$name" LAB_WINDOWS_CACHE_SEED="$seed_dir" "$deps" \
        >/dev/null 2>"$log" &
    builder=$!
    local tries=600
    while ! grep -q "building zlib" "$log" && kill -0 "$builder" 2>/dev/null && [ "$tries" -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
    kill -- -"$builder" 2>/dev/null || true
    wait "$builder" 2>/dev/null || true
    builder=""
    grep -q "refusing the seed.*$reason" "$log" || fail "$name: not refused for '$reason': $(cat "$log")"
    grep -q "building zlib" "$log" || fail "$name: the build did not go on: $(cat "$log")"
    [ ! -e "$scratch/cache-$name/$hash/complete" ] || fail "$name: the seed was used"
}

damaged="$scratch/damaged"
cp -r "$seed" "$damaged"
printf 'x' | dd of="$damaged/$hash.tar.xz" bs=1 seek=100 conv=notrunc status=none
refused damaged "damaged" "$damaged"

unlisted="$scratch/unlisted"
cp -r "$seed" "$unlisted"
: >"$unlisted/SHA256SUMS"
refused unlisted "no checksum" "$unlisted"

# Another recipe's build under this recipe's name, with a checksum that holds.
wrong="$scratch/wrong"
mkdir -p "$wrong" "$scratch/other/$hash/done"
tar -C "$scratch/other" -xJf "$seed/$hash.tar.xz"
echo "# another toolchain" >>"$scratch/other/$hash/recipe.txt"
tar -C "$scratch/other" -cJf "$wrong/$hash.tar.xz" "$hash"
(cd "$wrong" && sha256sum "$hash.tar.xz" >SHA256SUMS)
refused wrong-recipe "not a finished build of this recipe" "$wrong"

[ "$(seed_state "$seed")" = "$before" ] || fail "the seed folder was written to"

if [ "$failures" -gt 0 ]; then
    echo "test-seed.sh: $failures failed" >&2
    exit 1
fi
echo "test-seed.sh: a sound seed is taken into another cache; damaged, unlisted and wrong seeds are refused and the build goes on"
