#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# The Windows stage of .ci/run: builds both programs, the suite, the portable folder and the
# installer (tools/windows/package.sh --tests), then, on a private Xvfb display and PulseAudio
# server, runs the suite under Wine, the libraries' seed folder with stand-in builds
# (test-seed.sh), the installer's own test with stand-in folders
# (test-installer.sh) and the smoke test of the real installer (smoke-test.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/install-deps.sh tests
tools/windows/package.sh --tests

. tools/test-services.sh
start_test_services
echo "==== the suite under Wine"
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" --timeout 900
WINEPREFIX="$PWD/build-windows/wine-prefix" wineserver -k 2>/dev/null || true
echo "==== the libraries' seed folder"
tools/windows/test-seed.sh
echo "==== the installer with stand-in folders"
tools/windows/test-installer.sh
echo "==== the installer's smoke test"
tools/windows/smoke-test.sh build-windows/dist/ikm30-decoder-setup.exe
