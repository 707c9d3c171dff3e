# Shared by the scripts: finds the repository, installs missing Debian packages and builds a preset.
# shellcheck shell=bash
set -euo pipefail

BRAKKON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/brakkon-ccache}"

brakkon_missing_packages() {
    local package
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$package"
        fi
    done < "$BRAKKON_ROOT/scripts/packages.txt"
}

brakkon_install_packages() {
    local missing
    missing="$(brakkon_missing_packages)"
    [[ -z "$missing" ]] && return 0
    local runner=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "Brakkon needs these Debian packages, and installing them needs root:" >&2
            echo "  $(echo $missing)" >&2
            echo "Run this script as root, or install them with: apt-get install $(echo $missing)" >&2
            exit 1
        fi
        echo "Installing the packages Brakkon needs through sudo: $(echo $missing)" >&2
        runner=(sudo)
    else
        echo "Installing the packages Brakkon needs: $(echo $missing)" >&2
    fi
    "${runner[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -qq --no-install-recommends $missing
}

# brakkon_build PRESET [TARGET...]: configures once and builds into build/PRESET/bin.
brakkon_build() {
    local preset="$1"
    shift
    cd "$BRAKKON_ROOT"
    if [[ ! -f "build/$preset/build.ninja" ]]; then
        cmake --preset "$preset" >/dev/null
    fi
    local targets=()
    for target in "$@"; do targets+=(--target "$target"); done
    cmake --build --preset "$preset" "${targets[@]}" -- ${BRAKKON_JOBS:+-j "$BRAKKON_JOBS"}
}
