#!/usr/bin/env bash
# Started where there is no display, the game says so and stops with an error, rather than running unseen; started
# on a display that is named but cannot be reached (its server gone), it names that display instead.
# Usage: no_display_test.sh GAME
set -uo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failed=0
# Runs the game with no display but the variables given, and expects exit status 1 and the words given in what it says.
# A game that ran on unseen would be stopped by the timeout; it is generous, as the sanitized game on a loaded machine
# takes seconds to reach its display.
expect_refusal() {
    local words="$1"
    shift
    local output status
    output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 60 "$game" --data-dir "$data" 2>&1)"
    status=$?
    if [[ $status -ne 1 ]]; then
        echo "expected exit status 1 with [$*], got $status:" >&2
        echo "$output" >&2
        failed=1
    elif ! grep -qF "$words" <<<"$output"; then
        echo "expected the game to say \"$words\" with [$*], it said:" >&2
        echo "$output" >&2
        failed=1
    fi
}
expect_refusal "brakkon: there is no display"
expect_refusal "brakkon: the display that DISPLAY names (:9999) could not be opened" "DISPLAY=:9999"
exit "$failed"
