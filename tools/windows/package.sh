#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Builds the two programs for 64-bit Windows on Debian and packs them:
#   build-windows/dist/ikm30-decoder/                  the portable folder
#   build-windows/dist/ikm30-decoder-windows-x64.zip   that folder, zipped
#   build-windows/dist/ikm30-decoder-setup.exe          the installer (NSIS; /S installs silently)
# It installs the Debian packages it needs, cross-builds Qt, libjpeg-turbo and libsndfile once
# (tools/windows/build-deps.sh keeps them in a cache outside the tree), builds on the build machine
# what the build runs there (the asset renderer), then the programs.
#   tools/windows/package.sh [--tests]    --tests builds the suite as well (tools/windows/test.sh)
set -eu
cd "$(dirname "$0")/../.."
tests=OFF
[ "${1:-}" = --tests ] && tests=ON

log() { printf '==== %s\n' "$*"; }

log "packages"
LAB_QT_MAJOR=6 tools/install-deps.sh build program windows
log "Qt, libjpeg-turbo, libsndfile and libxlsxwriter for Windows"
deps=$(tools/windows/build-deps.sh)

log "the asset renderer, built for this machine"
cmake -S . -B build-windows/host -DCMAKE_BUILD_TYPE=Release -DLAB_QT_MAJOR=6 >/dev/null
cmake --build build-windows/host --target asset-renderer --parallel "$(nproc)"

log "the programs for Windows"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake -DLAB_WINDOWS_DEPS="$deps" \
    -DLAB_HOST_TOOLS="$PWD/build-windows/host/tools" -DBUILD_TESTING="$tests" -DLAB_WERROR=ON >/dev/null
cmake --build build-windows --parallel "$(nproc)"

log "the portable folder"
dist=build-windows/dist
rm -rf "$dist"
cmake --install build-windows --prefix "$dist/ikm30-decoder" >/dev/null
# Without the symbols only a debugger reads: about a third of the folder.
find "$dist/ikm30-decoder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
(cd "$dist" && zip -q -r -X -9 ikm30-decoder-windows-x64.zip ikm30-decoder)

log "the installer"
tools/windows/make-installer.sh "$dist/ikm30-decoder" "$version" "$dist/ikm30-decoder-setup.exe"

du -sh "$dist/ikm30-decoder" "$dist/ikm30-decoder-windows-x64.zip" "$dist/ikm30-decoder-setup.exe"
