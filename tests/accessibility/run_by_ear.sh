#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs by_ear.py on a D-Bus session of its own, with an accessibility bus of its own, on the X
# display and the PulseAudio null sink that ./test.sh starts; speech-dispatcher is started by Orca
# on that session and speaks into the null sink. The Russian locale is built into the build tree
# once. Usage: run_by_ear.sh PROGRAM LABDIR WORKDIR
set -eu

if [ "$#" -ne 3 ]; then
    echo "usage: $0 PROGRAM LABDIR WORKDIR" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "$0: skipped: no X display (DISPLAY is not set); ./test.sh provides one" >&2
    exit 77
fi
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3 /usr/bin/orca localedef \
    speech-dispatcher pactl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: $tool is missing; tools/install-deps.sh tests installs it" >&2
        exit 1
    fi
done

mkdir -p "$3"
locales="$3/locale"
if [ ! -d "$locales/ru_RU.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
fi
script="$(cd "$(dirname "$0")" && pwd)/by_ear.py"
dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 "$script" "$1" "$2" "$locales" \
    "$3/transcript.txt"
