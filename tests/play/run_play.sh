#!/usr/bin/env bash
# Runs one scenario headless on a fresh data folder; a second run of NAME.play2 beside it, if
# present, plays on the same folder (a restart).
set -eu
exe=$1
play=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --seed 7 --data-dir "$dir" --play "$play"
second=${play%.play}.play2
if [ -f "$second" ]; then
  "$exe" --headless --seed 7 --data-dir "$dir" --play "$second"
fi
