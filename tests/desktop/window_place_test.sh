#!/usr/bin/env bash
# The game's window opens where the player left it: moved on the desktop, its place is in window.json a moment later,
# while the game still runs, and the next start opens it there. A place that no display holds any more (a window left
# on a second screen since unplugged) opens it in the middle of the screen instead. Runs on a display of its own,
# 1920 × 1080, with no window manager, so that the window stands exactly where it is put.
# Usage: window_place_test.sh GAME
set -uo pipefail
game="$1"
folder="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT

source "$(dirname "$0")/game_window.sh"
# Starts the game on the folder and waits for its window.
start() { open_game_window "$folder" "$game" --renderer software "$@"; }

quit() {
    kill -TERM "$pid"
    wait "$pid" || { echo "the game, asked to quit, failed" >&2; exit 1; }
    pid=""
}

# Where the window's top left corner stands, as "X,Y".
place() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }

expect_place() {
    local at
    at="$(place)"
    [[ "$at" == "$1" ]] || { echo "$2: the window stands at $at, not at $1" >&2; exit 1; }
}

start --size 960x540
expect_place 480,270 "a first start"
xdotool windowmove "$window" 200 150
# Whether window.json holds the place the window was moved to.
holds_moved_place() {
    grep -qE '"x": 200\b' "$folder/data/window.json" 2>/dev/null && grep -qE '"y": 150\b' "$folder/data/window.json"
}
# A moment later: on a loaded machine, or in a build that checks every access, the game's frames come slower, so the
# place is looked for over ten seconds.
for _ in {1..50}; do
    holds_moved_place && break
    sleep 0.2
done
holds_moved_place || {
    echo "window.json does not hold the place the window was moved to while the game runs:" >&2
    cat "$folder/data/window.json" >&2
    exit 1
}
quit

start
expect_place 200,150 "the next start"
quit

# Left at the far right of a screen three times as wide as this one.
sed -i 's/"x": 200/"x": 5000/' "$folder/data/window.json"
start
expect_place 480,270 "a start whose place no display holds"
quit
