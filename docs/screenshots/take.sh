#!/usr/bin/env bash
# Takes the README's screenshots: each NAME.play here is played in an offscreen window on a fresh
# data folder, and its last frame is written to NAME.png; a "# window: WIDTHxHEIGHT" line in the
# script gives its window's size (540x960 otherwise).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../../build/relwithdebinfo/app/tilewild}
for play in "$here"/*.play; do
  dir=$(mktemp -d)
  size=$(sed -n 's/^# window: *//p' "$play" | head -n 1)
  SDL_VIDEODRIVER=offscreen "$exe" --seed 7 --data-dir "$dir" --play "$play" --window "${size:-540x960}" \
    --screenshot "${play%.play}.png" >/dev/null
  rm -rf "$dir"
done
