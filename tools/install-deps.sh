#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs the Debian packages the build, the program and the test suite need: Qt 6, or Qt 5.15
# with LAB_QT_MAJOR=5 (the same variable CMake reads). Idempotent: apt-get runs only when
# something is missing.
set -euo pipefail

case "${LAB_QT_MAJOR:-6}" in
6)
    qt=(qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6
        # Qt's own texts (context menus, file and print dialogs) in Russian
        qt6-translations-l10n
        # Qt Multimedia only for the clip start benchmark's baseline player, which the
        # program's own player is measured against
        qt6-multimedia-dev)
    ;;
5)
    qt=(qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5svg5
        qttranslations5-l10n
        qtmultimedia5-dev libqt5multimedia5-plugins)
    ;;
*)
    echo "install-deps.sh: LAB_QT_MAJOR must be 5 or 6, not ${LAB_QT_MAJOR}" >&2
    exit 2
    ;;
esac

packages=(
    # building
    build-essential cmake pkg-config dpkg-dev file
    "${qt[@]}"
    libjpeg62-turbo-dev libsndfile1-dev libpulse-dev
    # what the program shows and says
    fonts-liberation2 fonts-dejavu fonts-dejavu-extra fonts-oldstandard
    espeak-ng sox
    # the services and tools the tests use
    xvfb xauth pulseaudio pulseaudio-utils imagemagick strace
    dbus dbus-x11 at-spi2-core python3-pyatspi x11-utils
    desktop-file-utils appstream poppler-utils
    # the run by ear: the screen reader and its speech server with the espeak-ng voice
    orca python3-speechd speech-dispatcher speech-dispatcher-espeak-ng locales
    # sanitizers, fuzzing and benchmarks
    clang libclang-rt-14-dev libbenchmark-dev hyperfine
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
