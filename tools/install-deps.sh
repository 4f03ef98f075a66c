#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs the Debian packages the build, the program and the test suite need.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail

packages=(
    # building
    build-essential cmake pkg-config dpkg-dev file
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    qt6-qpa-plugins libqt6svg6
    # Qt's own texts (context menus, file and print dialogs) in Russian
    qt6-translations-l10n
    libjpeg62-turbo-dev libsndfile1-dev libpulse-dev
    # what the program shows and says
    fonts-liberation2 fonts-dejavu fonts-dejavu-extra fonts-oldstandard
    espeak-ng sox
    # the services and tools the tests use
    xvfb xauth pulseaudio pulseaudio-utils imagemagick strace
    dbus dbus-x11 at-spi2-core python3-pyatspi
    desktop-file-utils appstream poppler-utils
    # sanitizers, fuzzing and benchmarks; Qt Multimedia only for the clip start benchmark's
    # baseline player (a QAudioSink), which the program's own player is measured against
    clang libclang-rt-14-dev libbenchmark-dev hyperfine qt6-multimedia-dev
    # the layout check
    clang-format
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
