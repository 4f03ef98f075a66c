#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs by_ear.py on a D-Bus session of its own, with an accessibility bus of its own, on the X
# display and the PulseAudio null sink that ./test.sh starts; by_ear.py starts speech-dispatcher for
# Orca and checks that its speech reaches the null sink. The Russian locale is built into the build
# tree once. Usage: run_by_ear.sh PROGRAM LABDIR WORKDIR
set -eu

if [ "$#" -ne 3 ]; then
    echo "usage: $0 PROGRAM LABDIR WORKDIR" >&2
    exit 2
fi
. "$(dirname "$0")/prelude.sh"
accessibility_prelude /usr/bin/orca localedef speech-dispatcher pactl parec

mkdir -p "$3"
locales="$3/locale"
if [ ! -d "$locales/ru_RU.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
fi
on_own_buses by_ear.py "$1" "$2" "$locales" "$3/transcript.txt"
