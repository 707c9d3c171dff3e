#!/usr/bin/env bash
# Started on content whose root file is broken, the game says so in a window that names the file, and once the player
# closes it, stops with an error. Runs on a display of its own.
# Usage: broken_content_test.sh GAME CONTENT
set -uo pipefail
game="$1"
shipped="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/content"
cp "$shipped/InitializationQueueConfiguration.json" "$folder/content/"
echo '{ "$type": "Data", ' >"$folder/content/Data.json"
"$game" --data-dir "$folder/data" --content "$folder/content" 2>"$folder/said" &
pid=$!
source "$(dirname "$0")/game_window.sh"
find_window "Brakkon cannot start" "$pid"
if [[ -z "$window" ]]; then
    echo "no window told the player why the game cannot start; it said:" >&2
    cat "$folder/said" >&2
    kill "$pid" 2>/dev/null
    exit 1
fi
xdotool key --window "$window" Return
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "the game went on after its window was closed" >&2; kill "$pid"; }
wait "$pid" || status=$?
if [[ $status -ne 1 ]]; then
    echo "expected exit status 1, got $status" >&2
    exit 1
fi
if ! grep -q "brakkon: the game's content is broken: Data.json: " "$folder/said"; then
    echo "expected the game to name the broken file, it said:" >&2
    cat "$folder/said" >&2
    exit 1
fi
