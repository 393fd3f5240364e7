#!/usr/bin/env bash
# Install what is missing, build, and start the game with the given arguments.
set -u
ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ROOT/tools/setup.sh"
install_missing
build_game

needs_display=1
for a in "$@"; do
  case "$a" in --headless | --help) needs_display=0 ;; esac
done
if [ $needs_display -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  echo "tilewild: no display to draw on: set DISPLAY, or SDL_VIDEODRIVER=offscreen, or pass --headless" >&2
  exit 2
fi
exec "$BUILD_DIR/app/tilewild" "$@"
