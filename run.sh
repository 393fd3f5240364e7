#!/usr/bin/env bash
# Install what is missing, build, and start the game with the given arguments.
set -u
ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ROOT/tools/setup.sh"
install_missing
build_game

# The game itself says so when it has nowhere to draw (exit status 2).
exec "$BUILD_DIR/app/tilewild" "$@"
