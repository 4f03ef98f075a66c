#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs what is missing, builds, and runs the whole test suite through ctest. Starts a
# private X display (Xvfb) and a private PulseAudio server with a null sink for the tests
# that need them, and stops both again.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"

services=$(mktemp -d /tmp/ikm30-test.XXXXXX)
xvfb_pid=""
pulse_pid=""
stop_services() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$services"
    return 0
}
trap stop_services EXIT

wait_for() { # path seconds
    local tries=$(($2 * 20))
    while [ ! -S "$1" ] && [ "$tries" -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    [ -S "$1" ]
}

# A private X display on the first free number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$services/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "/tmp/.X11-unix/X$display" 10 || { echo "test.sh: Xvfb did not start" >&2; cat "$services/xvfb.log" >&2; exit 1; }

# A private PulseAudio server with a null sink, on its own socket.
mkdir -p "$services/pulse"
HOME="$services/pulse" XDG_RUNTIME_DIR="$services/pulse" XDG_CONFIG_HOME="$services/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-target=stderr \
    --load="module-native-protocol-unix socket=$services/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=nul" >"$services/pulse.log" 2>&1 &
pulse_pid=$!
wait_for "$services/pulse/native" 10 || { echo "test.sh: PulseAudio did not start" >&2; cat "$services/pulse.log" >&2; exit 1; }

export DISPLAY=":$display"
export PULSE_SERVER="unix:$services/pulse/native"
export PULSE_SINK=nul
export XDG_RUNTIME_DIR="$services"

cd build
ctest --output-on-failure --timeout 300
