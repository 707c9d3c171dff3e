# Sourced by the window tests. open_game_window FOLDER GAME [OPTION...] starts the game on FOLDER/data with the options
# given, what it says going to FOLDER/said, and waits for its window: it leaves the game's process in $pid and its
# window in $window, or stops the test when no window opens. The wait is generous: the sanitized game on a loaded
# machine takes many seconds to reach its display.
open_game_window() {
    local folder="$1" game="$2"
    shift 2
    "$game" --data-dir "$folder/data" "$@" >"$folder/said" 2>&1 &
    pid=$!
    window="$(timeout 60 xdotool search --sync --name '^Brakkon$' | head -n 1)"
    if [[ -z "$window" ]]; then
        echo "the game opened no window; it said:" >&2
        cat "$folder/said" >&2
        exit 1
    fi
}
