#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs the parts of typical_run.py, each on a D-Bus session of its own with an accessibility bus
# of its own, on the X display that ./test.sh starts; the buses end with each part.
# Usage: run_typical_run.sh PROGRAM LABDIR
set -eu

if [ "$#" -ne 2 ]; then
    echo "usage: $0 PROGRAM LABDIR" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "$0: skipped: no X display (DISPLAY is not set); ./test.sh provides one" >&2
    exit 77
fi
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: $tool is missing; tools/install-deps.sh tests installs it" >&2
        exit 1
    fi
done

script="$(cd "$(dirname "$0")" && pwd)/typical_run.py"
# Each part on a D-Bus session of its own: the script starts the accessibility bus after the
# program, and a script connects to one accessibility bus only.
for part in typical error-box; do
    dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 "$script" "$1" "$2" "$part"
done
