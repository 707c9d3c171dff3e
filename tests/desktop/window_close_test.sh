#!/usr/bin/env bash
# The game's window destroyed from outside (a tool such as xdotool destroys the window itself, where a window
# manager's close asks the game first) closes the game as its close does: within seconds, with status 0 and no error
# of the X display, and with window.json, which the game writes as it closes. Six times, at moments through the first
# screen, under a window manager, which frames the window and hears of its end too. Runs on a display of its own.
# Usage: window_close_test.sh GAME RENDERER
set -uo pipefail
game="$1"
renderer="$2"
folder=""
pid=""
openbox >/dev/null 2>&1 &
manager=$!
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; kill "$manager" 2>/dev/null; rm -rf "$folder"' EXIT
sleep 1
source "$(dirname "$0")/game_window.sh"

for delay in 2.5 3 3.5 4 4.5 5; do
    folder="$(mktemp -d)"
    open_game_window "$folder" "$game" --size 1280x720 --renderer "$renderer"
    sleep "$delay"
    xdotool windowclose "$window"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the game still runs 10 s after its window was destroyed, $delay s after its start" >&2
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    pid=""
    if [[ $status -ne 0 ]] || grep -q "X Error" "$folder/said"; then
        echo "the game, its window destroyed $delay s after its start, ended with status $status; it said:" >&2
        tail -n 20 "$folder/said" >&2
        exit 1
    fi
    [[ -f "$folder/data/window.json" ]] || { echo "the game closed without writing window.json" >&2; exit 1; }
    rm -rf "$folder"
done
