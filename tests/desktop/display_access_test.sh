#!/usr/bin/env bash
# Run on a display of the tests' own (tests/support/own_display.sh): the test's own processes reach the display with
# the cookie that it was given, and a process without that cookie, as any other on the machine, is turned away.
set -uo pipefail
if ! xdotool getdisplaygeometry >/dev/null; then
    echo "a process of the test's own could not reach its display" >&2
    exit 1
fi
stranger="$(mktemp)"
trap 'rm -f "$stranger"' EXIT
if XAUTHORITY="$stranger" xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "a process without the display's cookie reached the display" >&2
    exit 1
fi
