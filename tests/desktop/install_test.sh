#!/usr/bin/env bash
# The game as a player installs it: scripts/install puts it into a fresh prefix, where it answers --version and, away
# from the source tree, finds its content on its own and starts under the driver (installed beside it on request).
# Usage: install_test.sh SOURCE_DIR PRESET BUILD_DIR (the folder that scripts/install builds PRESET in)
set -euo pipefail
root="$1"
preset="$2"
build="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

BRAKKON_PRESET="$preset" "$root/scripts/install" "$prefix" >/dev/null
cmake --install "$build" --prefix "$prefix" --component driver >/dev/null

for file in bin/brakkon bin/brakkon-drive share/brakkon/content/Scenes/LoadingScene.json \
    share/brakkon/content-index.json share/applications/brakkon.desktop \
    share/icons/hicolor/256x256/apps/brakkon.png; do
    [[ -e "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
grep -qx "Exec=\"$prefix/bin/brakkon\"" "$prefix/share/applications/brakkon.desktop" ||
    { echo "the menu entry does not start the installed program" >&2; exit 1; }

version="$("$prefix/bin/brakkon" --version)"
[[ "$version" == "Brakkon "* ]] || { echo "unexpected version: $version" >&2; exit 1; }

cd "$prefix"
if ! printf 'until text "Starting the engines…" 2\nuntil state SubscriptionWeek 10\n' |
    "$prefix/bin/brakkon-drive" --seed 1 >answers.jsonl; then
    cat answers.jsonl >&2
    exit 1
fi
