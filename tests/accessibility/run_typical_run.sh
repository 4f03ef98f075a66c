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
. "$(dirname "$0")/prelude.sh"
accessibility_prelude

# Each part on a D-Bus session of its own: the script starts the accessibility bus after the
# program, and a script connects to one accessibility bus only.
for part in typical error-box; do
    on_own_buses typical_run.py "$1" "$2" "$part"
done
