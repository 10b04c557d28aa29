# Shared by the scripts in this folder: dependency installation and the build.
# shellcheck shell=bash

SWEEPWELL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SWEEPWELL_BUILD=${SWEEPWELL_BUILD:-$SWEEPWELL_ROOT/build}

# Debian/Ubuntu packages needed to build and test the program.
SWEEPWELL_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev
    libplist-dev libgtest-dev googletest
    trash-cli fonts-dejavu-core fonts-noto-color-emoji util-linux flatpak
    python3-jsonschema
)

# What building the Debian package adds (scripts/package): dpkg-shlibdeps,
# and file, with which CPack finds the programs to strip and to look at.
SWEEPWELL_PACKAGE_TOOLS=(dpkg-dev file)

# What checking the shipped files adds (scripts/check-package).
SWEEPWELL_CHECK_TOOLS=(desktop-file-utils appstream lintian libplist-utils)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: installing packages needs root; run as root or install sudo" >&2
        return 1
    fi
}

# Installs whichever of the given packages are missing, saying which.
install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "error: missing packages (${missing[*]}) and no apt-get to install them" >&2
        return 1
    fi
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $SWEEPWELL_BUILD. In CI, warnings are errors.
build_project() {
    local werror=OFF
    if [ "${CI:-}" = "true" ]; then
        werror=ON
    fi
    cmake -S "$SWEEPWELL_ROOT" -B "$SWEEPWELL_BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE="${SWEEPWELL_BUILD_TYPE:-RelWithDebInfo}" \
        -DSWEEPWELL_WERROR="$werror" "$@"
    cmake --build "$SWEEPWELL_BUILD" -j "$(nproc)"
}

# Runs the tests of the tree built in $SWEEPWELL_BUILD (ctest options in the
# arguments). As root, file permissions would not apply and the tests of
# unreadable folders would prove nothing: the capabilities that override
# them are dropped.
run_built_tests() {
    local runner=()
    if [ "$(id -u)" -eq 0 ]; then
        runner=(setpriv --bounding-set -dac_override,-dac_read_search)
    fi
    (
        export QT_QPA_PLATFORM=offscreen
        cd "$SWEEPWELL_BUILD"
        "${runner[@]}" ctest --output-on-failure -j "$(nproc)" "$@"
    )
}
