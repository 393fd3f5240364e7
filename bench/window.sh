#!/usr/bin/env bash
# The window's figures at scene 1 and scene 4 with a full board, in an offscreen window (Mesa):
#   - CPU of the whole process while the player plays (seconds 2 to 9 after start) and once idle
#     (seconds 12 to 20; the game slows down after 10 quiet seconds), with llvmpipe drawing;
#   - frames per second playing and idle, and the pacing chosen (the game's --stats; a build
#     without them shows its frames over the whole run in both columns);
#   - the game's own CPU per drawn frame with Mesa's no-op driver (GALLIUM_NOOP=1, which leaves
#     what a phone's GPU would take off the processor), over a scripted run of 200 frames;
#   - peak memory of the window with llvmpipe, over the same script.
# Each figure is measured RUNS times and printed as min and median; with BASE_EXE, the same
# figures of that build follow side by side (build another checkout in another folder).
#   bench/window.sh [EXE] [RUNS] [BASE_EXE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../build/relwithdebinfo/app/tilewild}
runs=${2:-3}
base=${3:-}
export SDL_VIDEODRIVER=offscreen
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A data folder holding the script's board and scene, written by a short headless run.
prepare() { # script dir
  mkdir -p "$2"
  grep '^set ' "$1" > "$work/presets.play"
  echo "frames 1" >> "$work/presets.play"
  "$exe" --headless --data-dir "$2" --play "$work/presets.play" > /dev/null
}

# One real-time run: prints "playing-cpu% idle-cpu% playing-fps idle-fps".
realtime() { # exe script
  local dir="$work/rt.$RANDOM"
  prepare "$2" "$dir"
  "$1" --data-dir "$dir" --stats > "$work/rt.out" 2> /dev/null &
  local pid=$! a b c d
  sleep 2; a=$(cpu_ticks $pid)
  sleep 7; b=$(cpu_ticks $pid)
  sleep 3; c=$(cpu_ticks $pid)
  sleep 8; d=$(cpu_ticks $pid)
  kill -TERM $pid
  # A build that does not quit on SIGTERM in a window is stopped the hard way.
  for _ in $(seq 20); do kill -0 $pid 2> /dev/null || break; sleep 0.25; done
  kill -KILL $pid 2> /dev/null || true
  wait $pid 2> /dev/null || true
  local fps frames
  fps=$(sed -n 's/^frames per second: playing \([0-9.]*\), idle \([0-9.]*\).*/\1 \2/p' "$work/rt.out")
  # A build that reports no pacing: its frames over the whole run, for both columns.
  if [ -z "$fps" ]; then
    frames=$(sed -n 's/^frames: \([0-9]*\).*/\1/p' "$work/rt.out")
    [ -n "$frames" ] && fps=$(awk -v f="$frames" 'BEGIN {x = f / 20; printf "%.1f %.1f", x, x}')
  fi
  echo "$(( (b - a) * 100 / (7 * ticks) )) $(( (d - c) * 100 / (8 * ticks) )) ${fps:-- -}"
  if [ -z "${pacing:-}" ]; then pacing=$(sed -n 's/^pacing: //p' "$work/rt.out"); fi
  rm -rf "$dir"
}

# One scripted run: prints "draw-cpu-ms peak-MiB".
scripted() { # exe script [env...]
  local exe=$1 script=$2 dir="$work/s.$RANDOM"
  shift 2
  mkdir -p "$dir"
  env "$@" "$exe" --data-dir "$dir" --play "$script" --stats 2> /dev/null |
    awk '/^draw cpu ms/ {gsub(",", "", $5); cpu = $5} /^peak memory/ {mem = $3}
         END {print cpu, mem}'
  rm -rf "$dir"
}

# min and median of one column of lines of numbers ("-" where a build has no such figure).
summary() { # column
  awk -v c="$1" '$c != "-" {v[n++] = $c}
    END {if (!n) {print "-"; exit}
         for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) {t = v[i]; v[i] = v[j]; v[j] = t}
         printf "min %s, median %s", v[0], v[int((n - 1) / 2)]}'
}

figures() { # exe label
  local rt1="$work/rt1" rt4="$work/rt4" noop="$work/noop" mem="$work/mem"
  : > "$rt1"; : > "$rt4"; : > "$noop"; : > "$mem"
  pacing=
  for _ in $(seq "$runs"); do
    realtime "$1" "$here/full-board.play" >> "$rt1"
    realtime "$1" "$here/scene4-board.play" >> "$rt4"
    scripted "$1" "$here/scene4-board.play" GALLIUM_NOOP=1 >> "$noop"
    scripted "$1" "$here/scene4-board.play" >> "$mem"
  done
  echo "== $2 ($1), $runs runs; pacing: ${pacing:-none reported}"
  echo "scene 1 CPU % of a core, playing: $(summary 1 < "$rt1"); idle: $(summary 2 < "$rt1")"
  echo "scene 1 frames per second, playing: $(summary 3 < "$rt1"); idle: $(summary 4 < "$rt1")"
  echo "scene 4 CPU % of a core, playing: $(summary 1 < "$rt4"); idle: $(summary 2 < "$rt4")"
  echo "scene 4 frames per second, playing: $(summary 3 < "$rt4"); idle: $(summary 4 < "$rt4")"
  echo "scene 4 own CPU per drawn frame, no-op driver, ms: $(summary 1 < "$noop")"
  echo "scene 4 window peak memory, llvmpipe, MiB: $(summary 2 < "$mem")"
}

figures "$exe" "this build"
if [ -n "$base" ]; then figures "$base" "base build"; fi
