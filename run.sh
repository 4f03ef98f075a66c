#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs what is missing, builds in Release and starts the laboratory work in build/lab/,
# the directory that holds its help text and spoken clips. LAB_QT_MAJOR=5 builds with Qt 5.15
# instead of Qt 6, in build-qt5/.
set -euo pipefail
cd "$(dirname "$0")"

. tools/qt-choice.sh
./tools/install-deps.sh build program
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${qt_choice[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the program on (DISPLAY is not set); run it from a desktop session." >&2
    exit 1
fi

cd "$build/lab"
exec ../bin/ikm30-decoder
