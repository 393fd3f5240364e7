#!/usr/bin/env bash
# The window's frame figures on the main view with a full board: the game is played in an
# offscreen window on a fresh data folder, RUNS times, and each run's --stats are printed.
#   bench/window.sh [EXE] [RUNS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../build/relwithdebinfo/app/tilewild}
runs=${2:-3}
for run in $(seq "$runs"); do
  dir=$(mktemp -d)
  echo "run $run"
  SDL_VIDEODRIVER=offscreen "$exe" --data-dir "$dir" --play "$here/full-board.play" --stats |
    grep -v '^{'
  rm -rf "$dir"
done
