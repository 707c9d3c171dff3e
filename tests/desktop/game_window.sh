# Sourced by the window tests.

# find_window NAME PID: the first window named NAME (a pattern, as xdotool takes it), in $window, or nothing there
# when none opens within a minute while the program PID runs. The wait is generous: the sanitized game on a loaded
# machine takes a few seconds to reach its display. A search that meets a window as it goes (the OpenGL renderer's
# start makes two small windows of its own and destroys them) ends with an X error, so each search is made anew until
# one finds the window.
find_window() {
    local name="$1" program="$2" deadline=$((SECONDS + 60))
    window=""
    while [[ -z "$window" ]] && ((SECONDS < deadline)) && kill -0 "$program" 2>/dev/null; do
        window="$(xdotool search --name "$name" 2>/dev/null | head -n 1)"
        [[ -n "$window" ]] || sleep 0.1
    done
}

# open_game_window FOLDER GAME [OPTION...] starts the game on FOLDER/data with the options given, what it says going to
# FOLDER/said, and waits for its window: it leaves the game's process in $pid and its window in $window, or stops the
# test when no window opens.
open_game_window() {
    local folder="$1" game="$2"
    shift 2
    "$game" --data-dir "$folder/data" "$@" >"$folder/said" 2>&1 &
    pid=$!
    find_window '^Brakkon$' "$pid"
    if [[ -z "$window" ]]; then
        echo "the game opened no window; it said:" >&2
        cat "$folder/said" >&2
        exit 1
    fi
}
