#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs a program of the Windows build under Wine: CTest's cross-compiling emulator for the suite
# (tests/CMakeLists.txt sets it), and a helper for running the programs by hand.
#   wine-run.sh DEPS PREFIX PROGRAM.exe [ARGUMENT...]
# DEPS is the folder tools/windows/build-deps.sh prints (Qt's DLLs are in its bin/, its plugins
# found from there), PREFIX the Wine prefix to run in; it is made on first use.
set -eu
deps=$1
prefix=$2
shift 2

export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    # Tests start side by side: one of them makes the prefix, the others wait for it.
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            DISPLAY= wineboot -i >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$prefix.lock"
fi

# One Wine server for the tests that run side by side, kept for a minute after the last: a program
# started just as an idle server was going away could fail to start, silently. A new server's
# own processes (services, the desktop) start here, away from the test's output, which they would
# otherwise hold open for as long as the server lasts.
if wineserver -p60 </dev/null >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
fi

# The DLLs: Qt's and the compiler's runtime, by their Windows paths on Wine's drive Z:.
path=
for folder in "$deps/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib; do
    path="$path;Z:$(printf '%s' "$folder" | tr / '\\')"
done
export WINEPATH="${path#;}"

# Under Wine a program has no console window, and Qt would then send its messages and a test's
# results to the debugger's output only.
export QT_FORCE_STDERR_LOGGING=1
# Wine refuses a call of Qt's that Windows 10 takes (per-monitor DPI awareness); Qt says so on
# every start.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.qpa.windows.warning=false}"
# Wine keeps the Unix environment's QT_ variables from Windows programs, and hands them
# WINEQT_ ones under the QT_ name instead.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done

exec wine "$@"
