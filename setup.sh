#!/usr/bin/env bash
# Wrackholm set-up: installs what a fresh Debian machine lacks, builds, and then
#   ./setup.sh run   [game options]   builds the game alone and starts the desktop computer's
#                                     build (--store 5 --desktop) in a window
#   ./setup.sh test                   builds everything and runs every test, then again
#                                     in the sanitizer build (build-sanitize/)
#   ./setup.sh sanitize               runs every test in the sanitizer build alone
#   ./setup.sh build                  only builds everything
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfribidi-dev libunibreak-dev libharfbuzz-dev
  nlohmann-json3-dev libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xauth x11-utils)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# build [TARGET]: the game alone when a target is named, else everything
# (the game, the tests and the benchmarks).
build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)" ${1:+--target "$1"}
}

# The sanitizer build, in its own folder: AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer; any report fails the test that caused it.
build_sanitize() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWRACKHOLM_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$(nproc)"
}

cmd="${1:-run}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)   install_missing; build wrackholm; exec ./build/wrackholm --store 5 --desktop "$@" ;;
  test)  install_missing; build; (cd build && ctest --output-on-failure -j"$(nproc)")
         build_sanitize; cd build-sanitize && ctest --output-on-failure -j"$(nproc)" ;;
  sanitize) install_missing; build_sanitize; cd build-sanitize && ctest --output-on-failure -j"$(nproc)" ;;
  build) install_missing; build ;;
  *) echo "usage: $0 [run|test|sanitize|build] [game options]" >&2; exit 2 ;;
esac
