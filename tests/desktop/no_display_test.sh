#!/usr/bin/env bash
# Started where there is no display, the game says so and stops with an error, rather than running unseen.
# Usage: no_display_test.sh GAME
set -uo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" --data-dir "$data" 2>&1)"
status=$?
if [[ $status -ne 1 ]]; then
    echo "expected exit status 1 without a display, got $status:" >&2
    echo "$output" >&2
    exit 1
fi
if ! grep -q "brakkon: there is no display" <<<"$output"; then
    echo "expected the game to say that there is no display, it said:" >&2
    echo "$output" >&2
    exit 1
fi
