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

# brakkon_apt ARGUMENTS...: apt-get as root, or through sudo when the script runs as another user.
brakkon_apt() {
    if [[ "$(id -u)" -eq 0 ]]; then
        DEBIAN_FRONTEND=noninteractive apt-get "$@"
    elif command -v sudo >/dev/null; then
        sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"
    else
        echo "Installing Debian packages needs root: run this script as root, or run apt-get $* yourself" >&2
        return 1
    fi
}

brakkon_install_packages() {
    local missing
    missing="$(brakkon_missing_packages)"
    [[ -z "$missing" ]] && return 0
    echo "Installing the packages Brakkon needs: $(echo $missing)" >&2
    brakkon_apt update -qq
    # shellcheck disable=SC2086
    brakkon_apt install -y -qq --no-install-recommends $missing
}

# Tools that a script installs for its own run, which the game never needs: brakkon_lend_packages_for PROGRAM
# PACKAGE... installs the packages unless PROGRAM is on the machine already, and brakkon_return_lent_packages, which
# such a script calls as it exits, removes what was lent, so the machine is left with what the game needs.
brakkon_lent_packages=()
brakkon_lend_packages_for() {
    local program="$1"
    shift
    command -v "$program" >/dev/null && return 0
    brakkon_apt install -y -qq --no-install-recommends "$@" >/dev/null
    brakkon_lent_packages+=("$@")
}

brakkon_return_lent_packages() {
    ((${#brakkon_lent_packages[@]})) || return 0
    brakkon_apt remove -y -qq "${brakkon_lent_packages[@]}" >/dev/null 2>&1 || true
}

# brakkon_folder PRESET: the folder that brakkon_build builds PRESET in, build/PRESET, or build/PRESET-batched with
# BRAKKON_UNITY_BUILD=ON. Such a folder compiles each library's sources in batches of eight as one (CMake's unity
# build): a build from nothing takes less than half the processor time, but a change to one source compiles its whole
# batch again, so it suits a fresh checkout, not a developer's folder, which it leaves as it is.
brakkon_folder() {
    if [[ "${BRAKKON_UNITY_BUILD:-OFF}" == ON ]]; then
        printf '%s\n' "$BRAKKON_ROOT/build/$1-batched"
    else
        printf '%s\n' "$BRAKKON_ROOT/build/$1"
    fi
}

# brakkon_build PRESET [TARGET...]: configures once and builds into $(brakkon_folder PRESET)/bin.
brakkon_build() {
    local preset="$1"
    shift
    local folder
    folder="$(brakkon_folder "$preset")"
    cd "$BRAKKON_ROOT"
    if [[ ! -f "$folder/build.ninja" ]]; then
        cmake --preset "$preset" -B "$folder" ${BRAKKON_UNITY_BUILD:+-DCMAKE_UNITY_BUILD="$BRAKKON_UNITY_BUILD"} >/dev/null
    fi
    local targets=()
    for target in "$@"; do targets+=(--target "$target"); done
    cmake --build "$folder" "${targets[@]}" -- ${BRAKKON_JOBS:+-j "$BRAKKON_JOBS"}
}
