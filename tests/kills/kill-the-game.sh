#!/usr/bin/env bash
# Kills the real game again and again at random moments, on one data folder, as a crash, a forced quit or a pulled
# plug would, and checks after each kill that nothing was damaged and that no change older than a second was lost.
#
# Usage: tests/kills/kill-the-game.sh [ROUNDS] [DRIVER]
#
# Each round starts the game under the driver and, while it starts and plays on, sets a witness setting to a number
# that grows by one every tenth of a second of the game's time, until the kill comes at a random moment. The next round
# first asks for the witness: every value set more than a second before the last answer (62 frames, a frame's
# rounding over a second) must be there, and no damaged file may have been set aside.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds="${1:-1000}"
driver="${2:-build/dev/bin/brakkon-drive}"
kill_window_ms="${KILL_WINDOW_MS:-1000}"  # kills come up to this long after a start
RANDOM="${KILL_SEED:-20261229}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/data"
mkfifo "$work/commands" "$work/answers"
trap '' PIPE  # a command sent to a killed game fails instead of ending this script

exec 5>&2  # this script's own messages; the shell's notices of the killed games go nowhere
exec 2>/dev/null
fail() {
    echo "kill-the-game: round $round: $*" >&5
    exit 1
}

next=1       # the witness value the next set gives
required=0   # the highest witness value that must have reached the disk
declare -A set_at  # witness value -> the frame at which it was set, in the running round

for ((round = 1; round <= rounds; ++round)); do
    "$driver" --data-dir "$folder" --content content --seed "$round" <"$work/commands" >"$work/answers" 2>"$work/log" &
    game=$!
    exec 3>"$work/commands" 4<"$work/answers"  # meets the game's ends of the pipes, so the kill finds it started
    delay=$(((RANDOM * 32768 + RANDOM) % kill_window_ms))
    (
        sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
        kill -KILL "$game" 2>/dev/null
    ) &
    killer=$!

    frames=0
    set_at=()
    # Sends one command and reads its answer; fails when the game is gone, and ends the test when it refuses.
    ask() {
        printf '%s\n' "$1" >&3 2>/dev/null && read -r answer <&4 || return 1
        [[ "$answer" == *'"ok":true'* ]] || fail "the game refused \"$1\": $answer"
    }
    if ask "pref witness"; then
        value="$(sed -n 's/.*"value":\(-\{0,1\}[0-9]\{1,\}\).*/\1/p' <<<"$answer")"
        if ((required > 0)) && [[ -z "$value" || "$value" -lt "$required" ]]; then
            fail "the witness $required was lost (found ${value:-none})"
        fi
        while ask "pref witness $next int"; do
            set_at[$next]=$frames
            ((++next))
            ask "run 0.1" || break
            ((frames += 6))
            for value in "${!set_at[@]}"; do
                if ((frames - set_at[$value] >= 62)); then
                    ((value > required)) && required=$value
                    unset "set_at[$value]"
                fi
            done
        done
    fi
    wait "$killer" || true
    status=0
    wait "$game" || status=$?
    exec 3>&- 4<&-
    ((status == 137)) || fail "the game ended by itself with status $status: $(tail -n 5 "$work/log")"
    if compgen -G "$folder/*.damaged-*" >/dev/null; then
        fail "a damaged file was set aside: $(ls "$folder")"
    fi
done
echo "kill-the-game: $rounds kills, nothing damaged, every witness up to $required kept"
