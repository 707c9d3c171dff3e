#!/usr/bin/env bash
# Runs a command on an X display of its own, which goes with it. The X server takes a display number that no other
# holds and says which (-displayfd), so that tests started side by side never share a display, as they may when each
# guesses a free number from the others' lock files. It does not reset when its last client goes (-noreset): a test
# that quits the game and starts it again would otherwise meet the display mid-reset and fail to open its window.
# Only the command's own processes may use the display: the server takes a fresh random cookie, and the command finds
# it through XAUTHORITY, so that no other process on the machine can watch the window under test or send it input.
# Usage: own_display.sh SERVER_OPTIONS COMMAND [ARGUMENT...], SERVER_OPTIONS as Xvfb takes them ("-screen 0 1280x720x24").
set -uo pipefail
options="$1"
shift
said="$(mktemp -d)"
xvfb=""
trap '[[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -rf "$said"' EXIT
cookie="$(mcookie)" || exit 1
# The server takes every cookie of its file, whatever display the file names for it; its clients look theirs up by
# the display's number, known only once the server has chosen it.
: >"$said/server-auth"
xauth -q -f "$said/server-auth" add :0 . "$cookie" || exit 1
# shellcheck disable=SC2086  # the options are words for the server
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$said/server-auth" $options 3>"$said/display" 2>"$said/log" &
xvfb=$!
for _ in $(seq 1 600); do
    [[ -s "$said/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
display="$(head -n 1 "$said/display")"
if [[ -z "$display" ]]; then
    echo "the X server did not start:" >&2
    cat "$said/log" >&2
    exit 1
fi
: >"$said/auth"
xauth -q -f "$said/auth" add ":$display" . "$cookie" || exit 1
DISPLAY=":$display" XAUTHORITY="$said/auth" "$@"
