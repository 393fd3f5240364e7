#!/usr/bin/env bash
# The bot's speed: one hour of active play on a fresh data folder, timed. Prints the game's own
# summary (play time, wall time, highest level) and the wall time measured from outside.
# Usage: bench/bot.sh [PERSONA] [SECONDS]   (defaults: active 3600)
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/tools/setup.sh"
install_missing
build_game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
persona=${1:-active}
seconds=${2:-3600}
start=$(date +%s.%N)
"$BUILD_DIR/app/tilewild" --bot "$persona" --play-time "$seconds" --seed 1 --data-dir "$work/data" \
  --report "$work/run.json" || exit 1
end=$(date +%s.%N)
awk -v a="$start" -v b="$end" -v s="$seconds" -v p="$persona" \
  'BEGIN { printf "wall time: %.2f s for %s s of %s play\n", b - a, s, p }'
