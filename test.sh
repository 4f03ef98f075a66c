#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs what is missing, builds, and runs the whole test suite through ctest. Starts a
# private X display (Xvfb) and a private PulseAudio server with a null sink for the tests
# that need them, and stops both again. LAB_QT_MAJOR=5 builds and tests with Qt 5.15 instead of
# Qt 6, in build-qt5/.
set -euo pipefail
cd "$(dirname "$0")"

. tools/qt-choice.sh
./tools/install-deps.sh build program tests
# CI builds with warnings as errors; a developer's build only shows them.
werror=()
[ -n "${CI:-}" ] && werror=(-DLAB_WERROR=ON)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON "${qt_choice[@]}" "${werror[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

. tools/test-services.sh
start_test_services

cd "$build"
ctest --output-on-failure --timeout 300 --parallel "$(nproc)"
