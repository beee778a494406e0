#!/usr/bin/env bash
# dlx_calc --rank over a filler database of 800 materials (the most a database holds) and
# dlx_calc --png of the four diagram pictures, whole commands as a script runs them, on one
# core: the mean wall-clock time of a run. Builds its own optimised tree.
# usage: bench/rank_png.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${1:-50}
build=${DLX_BENCH_BUILD:-$root/build-bench-calc}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" dlx_calc dlx_picture dlx_imp >/dev/null

cd "$dir"
"$build/tools/dlx_imp" "$root/data/BASEMAT.ASC" BASEMAT.DB >/dev/null
cp "$root/data/ENGLISH.TXT" "$root/data/DILUMIX.DFT" .
# 800 fillers from 16 to 30 % Cr and 6 to 20 % Ni, in the exchange format (CR LF lines).
awk 'BEGIN {
  srand(1);
  for (i = 0; i < 800; i++) {
    printf "F%05d\r\n %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.1f\r\n", i, 0.01 + rand() * 0.07, 0.3 + rand() * 0.6,
      0.8 + rand() * 2, 16 + rand() * 14, 6 + rand() * 14, rand() * 3, 0, 300 + rand() * 1500;
  }
}' >fillers.asc
"$build/tools/dlx_imp" fillers.asc FILLER.DB >/dev/null

# Mean milliseconds of a run of the command, on core 0.
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do taskset -c 0 "$@" >/dev/null; done
  end=$(date +%s%N)
  echo "scale=2; ($end - $start) / $runs / 1000000" | bc
}

# Starting a process costs the same to every command: /bin/true shows how much.
echo "/bin/true, the cost of a process:         $(mean_ms /bin/true) ms"
echo "dlx_calc, one joint:                      $(mean_ms "$build/tools/dlx_calc" 1.4301 S235JR F00001) ms"
echo "dlx_calc --rank, 800 fillers, all listed: $(mean_ms "$build/tools/dlx_calc" --rank --top 0 1.4301 S235JR) ms (target < 10)"
echo "dlx_calc --rank --json, 800 fillers:      $(mean_ms "$build/tools/dlx_calc" --rank --top 0 --json 1.4301 S235JR) ms"
echo "dlx_calc --png, four pictures:            $(mean_ms "$build/tools/dlx_calc" --png "$dir/p" 1.4301 S235JR F00001) ms (target < 50)"
echo "dlx_calc --png --scale 2:                 $(mean_ms "$build/tools/dlx_calc" --png "$dir/p" --scale 2 1.4301 S235JR F00001) ms"
