# Shared by scripts/run and scripts/test: installs the Debian packages the
# project needs and configures and builds the tree. Meant to be sourced.

ORVANA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVANA_BUILD=${ORVANA_BUILD:-$ORVANA_ROOT/build}

# What building and running the programs needs.
ORVANA_BUILD_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libxcb1-dev libfontconfig-dev libgl-dev
    fonts-noto-core fonts-urw-base35 fontconfig python3 python3-fonttools
)

# What the tests, the fuzzer and the packaging checks need on top.
ORVANA_TEST_PACKAGES=(
    xvfb openbox xdotool xclip wmctrl x11-utils imagemagick gdb
    clang libclang-rt-dev
    tesseract-ocr tesseract-ocr-hin tesseract-ocr-guj tesseract-ocr-pan
    aspell aspell-hi aspell-mr aspell-pa aspell-gu
    python3-pil python3-pyatspi python3-xlib at-spi2-core dbus orca speech-dispatcher espeak-ng
    mingw-w64 python3-pefile desktop-file-utils appstream appstream-compose dpkg-dev lintian binutils file
    mmdebstrap bubblewrap debian-archive-keyring
)

# What building the Windows programs and testing them under Wine needs on
# top (scripts/windows-qt installs what building Qt for Windows needs).
ORVANA_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix ninja-build nsis wine wine64 fonts-wine p7zip-full
    xvfb openbox xdotool wmctrl x11-utils imagemagick python3-pil python3-pefile
    tesseract-ocr tesseract-ocr-eng tesseract-ocr-hin tesseract-ocr-guj tesseract-ocr-pan
)

say() { printf '%s\n' "$*" >&2; }

# Installs whichever of the given Debian packages are missing.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local runner=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            say "These Debian packages are missing: ${missing[*]}"
            say "Install them as root (apt-get install ${missing[*]}), or install sudo and run this again."
            exit 1
        fi
        runner=(sudo)
    fi
    say "Installing missing Debian packages: ${missing[*]}"
    if ! "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2; then
        say "apt-get update failed (see above); installing from the package lists this machine already has"
    fi
    if ! "${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
        say "Could not install: ${missing[*]} (as root: apt-get install ${missing[*]})"
        exit 1
    fi
}

# Configures the tree with the project's defaults and the given cmake
# arguments. A tree already configured with the same arguments, and with
# Debian's Python (the build's Python tools need the python3-* packages
# installed above, which another python3 first on PATH does not see), is left
# as it is. Other arguments configure it afresh, from an empty cache, so that
# nothing found under the old ones survives: a sanitizer flag takes effect,
# and a new Qt prefix is not shadowed by the old Qt's cached package folders.
configure_tree() {
    local arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3 "$@")
    local stamp="$ORVANA_BUILD/orvana-configured-with"
    local wanted
    wanted=$(printf '%s\n' "${arguments[@]}")
    if grep -qsx 'Python3_EXECUTABLE:[A-Z]*=/usr/bin/python3' "$ORVANA_BUILD/CMakeCache.txt" &&
        [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
        return 0
    fi
    local fresh=()
    [ -f "$ORVANA_BUILD/CMakeCache.txt" ] && fresh=(--fresh)
    cmake "${fresh[@]}" -S "$ORVANA_ROOT" -B "$ORVANA_BUILD" "${arguments[@]}" >&2
    printf '%s\n' "$wanted" >"$stamp"
}

# Configures the tree as configure_tree does and builds the given targets,
# or everything.
build_tree() {
    configure_tree "$@"
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    cmake --build "$ORVANA_BUILD" --parallel "$jobs" ${ORVANA_TARGETS:+--target $ORVANA_TARGETS} >&2
}

# The editions the configured tree builds, a line each: the name scripts/run
# takes (the program's name without "demo_") and the program.
edition_programs() {
    /usr/bin/python3 -B -c '
import json, sys
with open(sys.argv[1], encoding="utf-8") as file:
    for edition in json.load(file):
        print(edition["program"].removeprefix("demo_"), edition["program"])
' "$ORVANA_BUILD/editions.json"
}

# Where the host Qt keeps its CMake packages: Debian's multiarch folder, which
# a build for another target does not search by itself.
qt_host_cmake_dir() {
    local config
    config=$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake$')
    dirname "$(dirname "$config")"
}
