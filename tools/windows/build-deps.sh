#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Cross-builds the libraries the two programs link for 64-bit Windows (mingw-w64 with POSIX
# threads), from Debian's own source packages: zlib and libxlsxwriter, libjpeg-turbo, libsndfile
# and Qt's qtbase. The result is kept outside the work tree, in a folder named for the hash of the
# recipe (source versions, configure flags, toolchain), and reused while the recipe holds.
# An interrupted build goes on where it stopped. Prints the install folder on standard output
# (for mingw-w64.cmake's LAB_WINDOWS_DEPS); everything else goes to standard error.
#   tools/windows/build-deps.sh            build what is missing, print the folder
#   tools/windows/build-deps.sh --recipe   print the recipe only
#   tools/windows/build-deps.sh --pack-seed DIR
#                                          pack the finished build of the current recipe into
#                                          DIR/<hash>.tar.xz and record its checksum in DIR/SHA256SUMS
# LAB_WINDOWS_CACHE: where the cache lives (default ${XDG_CACHE_HOME:-$HOME/.cache}/ikm30-windows-deps).
# LAB_WINDOWS_CACHE_SEED: a folder of packed builds (<hash>.tar.xz with SHA256SUMS beside them).
# Where it holds the current recipe's and its checksum agrees, that build is unpacked into the
# cache instead of building; anything wrong with it is said, and the libraries are built as
# without it. Nothing is ever written into that folder.
# shellcheck disable=SC2034 # <library>_flags are read through a name reference
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/mingw-w64.cmake"
cache=$(realpath -m "${LAB_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ikm30-windows-deps}")
triple=x86_64-w64-mingw32
jobs=$(nproc)

say() { echo "build-deps.sh: $*" >&2; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

# The libraries in build order (zlib before libxlsxwriter, libjpeg-turbo before Qt's JPEG
# plugin), each with its Debian source package and its configure flags.
libraries=(zlib jpeg sndfile xlsxwriter qtbase)
declare -A source_package=(
    [zlib]=zlib
    [jpeg]=libjpeg-turbo
    [sndfile]=libsndfile
    [xlsxwriter]=libxlsxwriter
    [qtbase]=qt6-base
)
# Only the static library: the programs link it whole, and libxlsxwriter takes it as -lz.
zlib_flags=()
# The libjpeg 6b interface the programs use, as Debian's libjpeg62-turbo has it.
jpeg_flags=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON)
# WAV and the other built-in formats; no FLAC, Vorbis, Opus or MPEG libraries.
sndfile_flags=(-DBUILD_SHARED_LIBS=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF)
# Its own minizip (Debian links the system's); numbers written the same whatever the C locale.
xlsxwriter_flags=(-DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DUSE_DTOA_LIBRARY=ON
    -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF)
# The modules the programs use, the windows, offscreen and minimal platforms, the Vista style,
# PNG and ICO built in and JPEG through the libjpeg-turbo above. No ICU, D-Bus or OpenGL; Debian's
# tarball has no Wintab headers, so no tablet events. Direct2D stays: without it Qt builds no
# DirectWrite font engine, which its print engine and windows plugin still call. Qt's own zlib, libpng, PCRE2 and the rest, so that nothing comes from the mingw folders.
qtbase_flags=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=ON -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON
    -DFEATURE_system_png=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF)

# The deb-src entry for the same mirror as Debian's own list. Its security archive serves no
# sources, so only the other entries are mirrored.
ensure_source_list() {
    local list=/etc/apt/sources.list.d/ikm30-deb-src.sources wanted
    wanted=$(awk 'BEGIN { RS = ""; ORS = "\n\n" } /^Types: deb\n/ && !/debian-security/ {
        sub(/^Types: deb\n/, "Types: deb-src\n"); print }' /etc/apt/sources.list.d/debian.sources)
    if [ "$(cat "$list" 2>/dev/null)" != "$wanted" ]; then
        say "adding the source package list $list"
        printf '%s\n' "$wanted" | $SUDO tee "$list" >/dev/null
        $SUDO apt-get update -qq
    fi
}

# The newest version of a source package that apt knows.
source_version() {
    local best="" v
    for v in $(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }'); do
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then
            best=$v
        fi
    done
    echo "$best"
}

package_version() {
    dpkg-query -W -f='${Version}' "$1"
}

declare -A version
write_recipe() {
    local lib p
    echo "# tools/windows/build-deps.sh: what the libraries below were built from and with"
    echo "target $triple"
    for p in g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 nasm qt6-base-dev; do
        echo "package $p $(package_version "$p")"
    done
    echo "toolchain-file $(sha256sum <"$toolchain" | cut -d' ' -f1)"
    for lib in "${libraries[@]}"; do
        local -n flags="${lib}_flags"
        echo "source $lib ${source_package[$lib]} ${version[$lib]}"
        echo "flags $lib -DCMAKE_BUILD_TYPE=Release ${flags[*]}"
    done
}

"$here/../install-deps.sh" windows >&2
ensure_source_list
for lib in "${libraries[@]}"; do
    version[$lib]=$(source_version "${source_package[$lib]}")
    if [ -z "${version[$lib]}" ]; then
        $SUDO apt-get update -qq
        version[$lib]=$(source_version "${source_package[$lib]}")
    fi
    if [ -z "${version[$lib]}" ]; then
        say "apt knows no source package ${source_package[$lib]}"
        exit 1
    fi
done
recipe=$(write_recipe)
if [ "${1:-}" = --recipe ]; then
    printf '%s\n' "$recipe"
    exit 0
fi

hash=$(printf '%s\n' "$recipe" | sha256sum | cut -c1-16)
top="$cache/$hash"
prefix="$top/prefix"

# A finished build as a seed: the folder <hash>/ with the prefix, the recipe and the done marks,
# packed with xz, its checksum added to (or replaced in) the folder's SHA256SUMS.
if [ "${1:-}" = --pack-seed ]; then
    out=${2:?usage: build-deps.sh --pack-seed DIR}
    [ -e "$top/complete" ] || { say "nothing to pack: $top is not complete (build it first)"; exit 1; }
    mkdir -p "$out"
    tar -C "$cache" -cJf "$out/$hash.tar.xz.partial" "$hash/prefix" "$hash/recipe.txt" "$hash/done" "$hash/complete"
    mv "$out/$hash.tar.xz.partial" "$out/$hash.tar.xz"
    sums=$(grep -v "  $hash\.tar\.xz\$" "$out/SHA256SUMS" 2>/dev/null || true)
    { [ -n "$sums" ] && printf '%s\n' "$sums"; (cd "$out" && sha256sum "$hash.tar.xz"); } >"$out/SHA256SUMS"
    say "packed $top into $out/$hash.tar.xz ($(du -h "$out/$hash.tar.xz" | cut -f1))"
    exit 0
fi

if [ -e "$top/complete" ]; then
    say "reusing $top"
    echo "$prefix"
    exit 0
fi
mkdir -p "$top/done" "$top/log" "$top/src" "$top/build" "$cache/downloads" "$prefix"
exec 9>"$top/lock"
if ! flock -n 9; then
    # (.ci/run starts one early, in the background: the Windows stage waits for it.)
    say "another run is building $top: waiting for it"
    flock 9
    if [ -e "$top/complete" ]; then
        say "reusing $top"
        echo "$prefix"
        exit 0
    fi
fi

# Takes the current recipe's build from the seed folder, if it is there and sound. Returns
# non-zero, having said why, when it is not to be used; the cache is then as before.
take_seed() {
    local seed=$1 archive="$1/$hash.tar.xz" sum scratch old
    [ -e "$archive" ] || { say "the seed folder $seed has no build for recipe $hash"; return 1; }
    sum=$(awk -v name="$hash.tar.xz" '$2 == name || $2 == "*" name { print $1 }' "$seed/SHA256SUMS" 2>/dev/null)
    if [ -z "$sum" ]; then
        say "refusing the seed $archive: $seed/SHA256SUMS has no checksum for it"
        return 1
    fi
    if [ "$(sha256sum <"$archive" | cut -d' ' -f1)" != "$sum" ]; then
        say "refusing the seed $archive: it is damaged (its checksum is not the one in $seed/SHA256SUMS)"
        return 1
    fi
    scratch=$(mktemp -d "$cache/.seed.XXXXXX")
    if ! tar -C "$scratch" -xJf "$archive" "$hash" 2>"$scratch.log"; then
        say "refusing the seed $archive: it does not unpack ($(tail -n 1 "$scratch.log"))"
        rm -rf "$scratch" "$scratch.log"
        return 1
    fi
    rm -f "$scratch.log"
    if [ ! -e "$scratch/$hash/complete" ] || [ "$(cat "$scratch/$hash/recipe.txt" 2>/dev/null)" != "$recipe" ]; then
        say "refusing the seed $archive: it is not a finished build of this recipe"
        rm -rf "$scratch"
        return 1
    fi
    # The text files (pkg-config, qmake, Qt's build internals) name the folder the seed was built
    # in, as zlib's pkg-config file does on its prefix line: they are made to name this one.
    old=$(sed -n 's/^prefix=//p' "$scratch/$hash/prefix/lib/pkgconfig/zlib.pc" 2>/dev/null)
    if [ -z "$old" ]; then
        say "refusing the seed $archive: it does not say where it was built"
        rm -rf "$scratch"
        return 1
    fi
    # Its build folders too (qmake's .prl files name them): the whole old top gives way to ours.
    old=${old%/prefix}
    if [ "$old" != "$top" ]; then
        local from to
        from=$(printf '%s' "$old" | sed 's/[]\/$*.^[|]/\\&/g')
        to=$(printf '%s' "$top" | sed 's/[\/&|]/\\&/g')
        if ! grep -rlIZF -- "$old" "$scratch/$hash/prefix" | xargs -0 -r sed -i "s|$from|$to|g"; then
            say "refusing the seed $archive: its paths could not be rewritten"
            rm -rf "$scratch"
            return 1
        fi
    fi
    rm -rf "$prefix" "$top/done"
    if ! mv "$scratch/$hash/prefix" "$prefix" || ! mv "$scratch/$hash/done" "$top/done"; then
        say "could not move the seed's build into $top"
        rm -rf "$scratch" "$prefix" "$top/done"
        mkdir -p "$prefix" "$top/done"
        return 1
    fi
    rm -rf "$scratch"
    say "unpacked the seed $archive into $top (built in $old)"
}

if [ -n "${LAB_WINDOWS_CACHE_SEED:-}" ] && take_seed "$LAB_WINDOWS_CACHE_SEED"; then
    printf '%s\n' "$recipe" >"$top/recipe.txt"
    rm -rf "$top/src" "$top/build"
    touch "$top/complete"
    echo "$prefix"
    exit 0
fi
printf '%s\n' "$recipe" >"$top/recipe.txt"

# The source package unpacked with Debian's patches; a folder only when complete.
unpack() {
    local lib=$1 package=${source_package[$1]} v=${version[$1]} dsc
    local src="$top/src/$lib" partial="$top/src/$lib.partial"
    [ -d "$src" ] && return 0
    dsc="$package"_"${v#*:}".dsc
    if [ ! -e "$cache/downloads/$dsc" ]; then
        (cd "$cache/downloads" && apt-get source --download-only -qq "$package=$v") >&2
    fi
    rm -rf "$partial"
    dpkg-source --no-check -x "$cache/downloads/$dsc" "$partial" >&2
    mv "$partial" "$src"
}

# Configures once, builds (Ninja goes on where it stopped) and installs into the prefix.
build() {
    local lib=$1 src="$top/src/$1" bin="$top/build/$1"
    shift
    local -n flags="${lib}_flags"
    if [ ! -e "$bin/build.ninja" ]; then
        nice -n 19 cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLAB_WINDOWS_DEPS="$prefix" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${flags[@]}"
    fi
    nice -n 19 cmake --build "$bin" --parallel "$jobs" "$@"
}

install_zlib() {
    local bin="$top/build/zlib"
    build zlib --target zlibstatic
    install -D -m 644 "$bin/libzlibstatic.a" "$prefix/lib/libz.a"
    install -D -m 644 -t "$prefix/include" "$top/src/zlib/zlib.h" "$bin/zconf.h"
    install -D -m 644 -t "$prefix/lib/pkgconfig" "$bin/zlib.pc"
}

install_library() {
    build "$1"
    nice -n 19 cmake --install "$top/build/$1" --strip
}

for lib in "${libraries[@]}"; do
    [ -e "$top/done/$lib" ] && continue
    say "building $lib (${source_package[$lib]} ${version[$lib]}), log in $top/log/$lib.log"
    start=$SECONDS
    if ! (
        unpack "$lib"
        if [ "$lib" = zlib ]; then install_zlib; else install_library "$lib"; fi
    ) >>"$top/log/$lib.log" 2>&1; then
        tail -n 30 "$top/log/$lib.log" >&2
        say "building $lib failed; run again to go on from there"
        exit 1
    fi
    say "$lib built in $((SECONDS - start)) s"
    rm -rf "$top/src/$lib" "$top/build/$lib"
    touch "$top/done/$lib"
done
rm -rf "$top/src" "$top/build" # dpkg-source leaves copies of the tarballs there
touch "$top/complete"
say "done: $top ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
