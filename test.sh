#!/usr/bin/env bash
# Install what is missing, build, and run every test with CTest.
set -u
ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ROOT/tools/setup.sh"
install_missing
build_game
export SDL_VIDEODRIVER=offscreen
export ASAN_OPTIONS=detect_leaks=0
cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" "$@"
