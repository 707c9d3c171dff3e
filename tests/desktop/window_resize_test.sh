#!/usr/bin/env bash
# The game in a window that the desktop resizes a hundred times, to random sizes, keeps running and drawing, and
# remembers the size it was left at: after each resize it shows a frame of the new size (its debug log names each size
# it shows), and window.json holds the last size a moment after it, while the game still runs, and again once the
# game has quit. The resizes come from outside, as a window manager's or a player's would (xdotool asks the X server
# directly), a random while after the frame, so that the window's size may change between the game's frames before
# the game hears of it. Runs on a display of its own with no window manager.
# The game runs with --debug for that log line alone. From outside, a frame of the new size cannot be told from the
# picture before: the window keeps that picture at its top left and shows black where it grew, a frame of the new size
# may hold black bars of its own, and part of a window larger than the screen cannot be read back. What else --debug
# turns on touches neither the window nor its drawing: the stand-in services' sandbox flags, and the developer's menus
# and keys and several touches at once, which wait for input that the test never gives.
# Usage: window_resize_test.sh GAME RENDERER
set -uo pipefail
game="$1"
renderer="$2"
folder="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
source "$(dirname "$0")/game_window.sh"
open_game_window "$folder" "$game" --size 1280x720 --renderer "$renderer" --debug
for _ in $(seq 1 300); do
    grep -q "first screen takes input" "$folder/said" && break
    sleep 0.1
done

RANDOM=36  # the same sizes each run
# shown_since LINE: whether the game said, after that many lines, that it showed a frame of ${width}x${height}.
shown_since() {
    tail -n "+$(($1 + 1))" "$folder/said" | grep -qE "shown at ${width}x${height}\b"
}
for resize in $(seq 1 100); do
    width=$((320 + RANDOM % 2680))
    height=$((240 + RANDOM % 1360))
    said=$(wc -l <"$folder/said")
    xdotool windowsize "$window" "$width" "$height"
    deadline=$((SECONDS + 10))
    until shown_since "$said"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the game died after resize $resize, to ${width}x${height}; it said:" >&2
            tail -n 20 "$folder/said" >&2
            exit 1
        fi
        if ((SECONDS >= deadline)); then
            echo "the game, still running, showed no frame in 10 s after resize $resize, to ${width}x${height}" >&2
            exit 1
        fi
        sleep 0.01
    done
    sleep "$(printf "0.%03d" $((RANDOM % 200)))"
done

remembers_last_size() {
    grep -qE "\"width\": ${width}\b" "$folder/data/window.json" && grep -qE "\"height\": ${height}\b" "$folder/data/window.json"
}
sleep 2
if ! remembers_last_size; then
    echo "window.json does not hold the last size, ${width}x${height}, while the game runs:" >&2
    cat "$folder/data/window.json" >&2
    exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [[ $status -ne 0 ]]; then
    echo "the game, asked to quit, ended with status $status" >&2
    exit 1
fi
remembers_last_size || { echo "window.json lost the last size as the game quit" >&2; exit 1; }
