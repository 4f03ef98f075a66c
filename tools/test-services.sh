# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# The private services the test suite runs with, shared by ./test.sh, tools/sanitized-tests.sh
# and bench/run.sh. Source this file and call start_test_services: it starts an Xvfb display on
# a free number and a PulseAudio server with a null sink on its own socket, exports DISPLAY,
# PULSE_SERVER, PULSE_SINK and XDG_RUNTIME_DIR for them, and stops them when the shell exits.
# `start_test_services --dbus` also starts a D-Bus session bus of its own and exports
# DBUS_SESSION_BUS_ADDRESS, as a desktop has one. Without it, DBUS_SESSION_BUS_ADDRESS points
# at a bus that is not there: with no address at all, libdbus would start a bus daemon through
# dbus-launch, which writes into the home directory (tests that need a bus start their own).
# Messages name the script that sourced this file.

test_services_dir=""
test_services_xvfb_pid=""
test_services_dbus_pid=""
test_services_pulse_pid=""

# Runs on exit: nothing in it may fail, or errexit would end it half-way.
stop_test_services() {
    local pid
    for pid in "$test_services_pulse_pid" "$test_services_dbus_pid" "$test_services_xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    if [ -n "$test_services_dir" ]; then
        rm -rf "$test_services_dir"
    fi
    return 0
}

# Waits until the socket at $1 exists, for at most $2 seconds.
test_services_wait_for() {
    local tries=$(($2 * 20))
    while [ ! -S "$1" ] && [ "$tries" -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    [ -S "$1" ]
}

start_test_services() {
    local me services display dbus=""
    me=$(basename "$0")
    case "${1:-}" in
    "") ;;
    --dbus) dbus=yes ;;
    *)
        echo "$me: start_test_services: unknown option $1" >&2
        exit 2
        ;;
    esac
    test_services_dir=$(mktemp -d /tmp/ikm30-test.XXXXXX)
    services=$test_services_dir
    trap stop_test_services EXIT

    # A private X display on a free number, which Xvfb picks itself and writes to the file, so
    # that runs started side by side never take the same display.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$services/display" >"$services/xvfb.log" 2>&1 &
    test_services_xvfb_pid=$!
    local tries=200
    while ! grep -q '^[0-9]' "$services/display" 2>/dev/null && [ "$tries" -gt 0 ] \
        && kill -0 "$test_services_xvfb_pid" 2>/dev/null; do
        sleep 0.05
        tries=$((tries - 1))
    done
    display=$(head -n 1 "$services/display" 2>/dev/null || true)
    case "$display" in
    '' | *[!0-9]*) echo "$me: Xvfb did not start" >&2; cat "$services/xvfb.log" >&2; exit 1 ;;
    esac
    test_services_wait_for "/tmp/.X11-unix/X$display" 10 \
        || { echo "$me: Xvfb did not start" >&2; cat "$services/xvfb.log" >&2; exit 1; }

    # A session bus of its own: without one every Qt process would start one.
    if [ -n "$dbus" ]; then
        dbus-daemon --session --nofork --address="unix:path=$services/bus" >"$services/dbus.log" 2>&1 &
        test_services_dbus_pid=$!
        test_services_wait_for "$services/bus" 10 \
            || { echo "$me: dbus-daemon did not start" >&2; cat "$services/dbus.log" >&2; exit 1; }
    fi

    # A private PulseAudio server with a null sink, on its own socket.
    mkdir -p "$services/pulse"
    HOME="$services/pulse" XDG_RUNTIME_DIR="$services/pulse" XDG_CONFIG_HOME="$services/pulse" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-target=stderr \
        --load="module-native-protocol-unix socket=$services/pulse/native auth-anonymous=1" \
        --load="module-null-sink sink_name=nul" >"$services/pulse.log" 2>&1 &
    test_services_pulse_pid=$!
    test_services_wait_for "$services/pulse/native" 10 \
        || { echo "$me: PulseAudio did not start" >&2; cat "$services/pulse.log" >&2; exit 1; }

    export DISPLAY=":$display"
    export PULSE_SERVER="unix:$services/pulse/native"
    export PULSE_SINK=nul
    export XDG_RUNTIME_DIR="$services"
    if [ -n "$dbus" ]; then
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$services/bus"
    else
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$services/no-session-bus"
    fi
}
