#!/bin/sh
# Runs a command on a virtual desktop as a user has one: an X server that is
# never reset while it runs (-noreset; on a desktop the session's programs
# keep it up) with a window manager (openbox, see tests/with-window-manager)
# that frames, places and focuses the windows, and the session's message bus
# (dbus-run-session), which the toolkit's accessibility support talks to as
# every program starts (without a bus, each program would try to start one).
# The benchmarks that watch the order form from outside run in it, for
# instance
#   bench/desktop.sh build/bench/bench_startup 40
# Unlike xvfb-run, whose server resets whenever its last client leaves, this
# one keeps its state (fonts, atoms, resources) between programs, as every
# real desktop does.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
display=:$number

Xvfb "$display" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT INT TERM
tries=0
until [ -e "/tmp/.X11-unix/X$number" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "Xvfb did not start on $display" >&2; exit 1; }
    sleep 0.05
done

DISPLAY=$display dbus-run-session -- "$root/tests/with-window-manager" "$@"
