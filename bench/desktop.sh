#!/bin/sh
# Runs a command on a virtual desktop as a user has one: an X server that is
# never reset while it runs (-noreset; on a desktop the session's programs
# keep it up) with a window manager (openbox) that frames, places and focuses
# the windows. The benchmarks that watch the order form from outside run in
# it, for instance
#   bench/desktop.sh build/bench/bench_startup 40
# Unlike xvfb-run, whose server resets whenever its last client leaves, this
# one keeps its state (fonts, atoms, resources) between programs, as every
# real desktop does.
set -eu

display=${BENCH_DISPLAY:-}
if [ -z "$display" ]; then
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    display=:$number
fi
number=${display#:}

Xvfb "$display" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
server=$!
trap 'kill "$wm" 2>/dev/null || true; kill "$server" 2>/dev/null || true; wait 2>/dev/null || true' EXIT INT TERM
wm=
tries=0
until [ -e "/tmp/.X11-unix/X$number" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "Xvfb did not start on $display" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is up once it has claimed the screen.
tries=0
until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || { echo "openbox did not start on $display" >&2; exit 1; }
    sleep 0.05
done

DISPLAY=$display "$@"
