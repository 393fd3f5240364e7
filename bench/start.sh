#!/usr/bin/env bash
# The headless start to exit at scene 4 with a full board: the whole process's wall time, from
# its launch to its exit after one frame, with the navigation cache already written by a first
# run (as every start after the first finds it). Measured RUNS times, printed as min and median;
# with BASE_EXE, that build's runs are interleaved with these, so a shared, noisy machine loads
# both alike (build another checkout in another folder).
#   bench/start.sh [EXE] [RUNS] [BASE_EXE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../build/relwithdebinfo/app/tilewild}
runs=${2:-10}
base=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep '^set ' "$here/scene4-board.play" > "$work/s4.play"
echo "frames 1" >> "$work/s4.play"

python3 - "$work" "$runs" "$exe" ${base:+"$base"} <<'EOF'
import os, statistics, subprocess, sys, time

work, runs, exes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
script = os.path.join(work, "s4.play")

def start(exe, data):
    began = time.perf_counter()
    subprocess.run([exe, "--headless", "--data-dir", data, "--play", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - began) * 1000.0

folders = [os.path.join(work, f"data{i}") for i in range(len(exes))]
for exe, data in zip(exes, folders):
    os.makedirs(data)
    start(exe, data)  # writes the store and the navigation cache
times = [[] for _ in exes]
for _ in range(runs):
    for i, (exe, data) in enumerate(zip(exes, folders)):
        times[i].append(start(exe, data))
for label, exe, ms in zip(["this", "base"], exes, times):
    print(f"start to exit, scene 4 ({label}: {exe}): min {min(ms):.1f} ms, "
          f"median {statistics.median(ms):.1f} ms over {runs} runs")
EOF
