#!/usr/bin/env bash
# Takes the README's screenshots: each NAME.play here is played in an offscreen window on a fresh
# data folder, and its last frame is written to NAME.png.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../../build/relwithdebinfo/app/tilewild}
for play in "$here"/*.play; do
  dir=$(mktemp -d)
  # A "# args: ..." line adds options to the run, quoted as in a shell.
  eval "extra=($(sed -n 's/^# args: //p' "$play"))"
  SDL_VIDEODRIVER=offscreen "$exe" --seed 7 --data-dir "$dir" "${extra[@]}" --play "$play" --screenshot "${play%.play}.png" >/dev/null
  rm -rf "$dir"
done
