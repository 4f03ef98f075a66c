# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# What the accessibility runs share, sourced by run_typical_run.sh and run_by_ear.sh: the checks
# before a run (skipped with status 77 where ./test.sh's X display is missing) and the start of a
# script on a D-Bus session of its own. Messages name the script that sourced this file.

# Usage: accessibility_prelude TOOL...: the display is there and so is every tool.
accessibility_prelude() {
    if [ -z "${DISPLAY:-}" ]; then
        echo "$0: skipped: no X display (DISPLAY is not set); ./test.sh provides one" >&2
        exit 77
    fi
    for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3 "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$0: $tool is missing; tools/install-deps.sh tests installs it" >&2
            exit 1
        fi
    done
}

# Usage: on_own_buses SCRIPT ARGUMENT...: runs the Python script beside this file on a D-Bus
# session of its own, where it starts the accessibility bus; the buses end with it.
on_own_buses() {
    script="$accessibility_dir/$1"
    shift
    dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 "$script" "$@"
}

accessibility_dir="$(cd "$(dirname "$0")" && pwd)"
