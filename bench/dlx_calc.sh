#!/usr/bin/env bash
# Joints per second of dlx_calc on a batch of 1,000,000 joints from the shipped databases:
# with JSON and with CSV output, each on one thread and on all cores (the outputs compared
# byte for byte), and without output (a small driver over the same code), so that computing
# and formatting can be told apart. Builds its own optimised tree.
# usage: bench/dlx_calc.sh [joints]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
count=${1:-1000000}
build=${DLX_BENCH_BUILD:-$root/build-bench-calc}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDLX_BUILD_BENCH=ON >/dev/null
ninja -C "$build" dlx_calc dlx_imp dlx_calc_bench >/dev/null

cd "$dir"
"$build/tools/dlx_imp" "$root/data/BASEMAT.ASC" BASEMAT.DB >/dev/null
"$build/tools/dlx_imp" "$root/data/FILLER.ASC" FILLER.DB >/dev/null
# DILUMIX.DFT makes this folder the working folder.
cp "$root/data/ENGLISH.TXT" .
cp "$root/data/DILUMIX.DFT" .

# Names of the shipped materials; every tenth joint has an inline filler composition.
names() { grep -av '^#' "$1" | awk 'NR % 2 == 1' | tr -d '\r'; }
names "$root/data/BASEMAT.ASC" >base.txt
names "$root/data/FILLER.ASC" >filler.txt
awk -v n="$count" 'FNR == 1 { f++ } f == 1 { base[nb++] = $0 } f == 2 { fill[nf++] = $0 }
  END {
    srand(1);
    for (i = 0; i < n; i++) {
      a = base[int(rand() * nb)]; b = base[int(rand() * nb)];
      if (i % 10 == 9) F = sprintf("\"C=0.02,Si=0.5,Mn=1.6,Cr=%.1f,Ni=%.1f,Mo=%.1f,N=%d\"", 18 + rand() * 8, 8 + rand() * 6, rand() * 3, 300 + int(rand() * 1500));
      else F = fill[int(rand() * nf)];
      printf "%s,%s,%s,%d,%d\n", a, b, F, int(rand() * 101), 10 + int(rand() * 50);
    }
  }' base.txt filler.txt >joints.csv

# Wall-clock seconds of the fastest of three runs.
best() {
  local best_s="" start end s
  for _ in 1 2 3; do
    start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N)
    s=$(echo "$end - $start" | bc -l)
    if [ -z "$best_s" ] || [ "$(echo "$s < $best_s" | bc -l)" = 1 ]; then best_s=$s; fi
  done
  echo "$best_s"
}

calc="$build/tools/dlx_calc"
printf 'joints: %d (%d bytes of CSV), cores: %d\n' "$count" "$(stat -c %s joints.csv)" "$(nproc)"
for format in json csv; do
  flag=$([ "$format" = json ] && echo --json || echo --dilution=30)
  one_s=$(best "$calc" --batch joints.csv "$flag" --threads 1)
  all_s=$(best "$calc" --batch joints.csv "$flag")
  "$calc" --batch joints.csv "$flag" --threads 1 >one.out
  "$calc" --batch joints.csv "$flag" >all.out
  cmp -s one.out all.out || { echo "dlx_calc: $format output differs between one thread and all cores" >&2; exit 1; }
  printf 'dlx_calc --batch (%s), one thread: %.3f s, %.0f joints/s\n' "$format" "$one_s" "$(echo "$count / $one_s" | bc -l)"
  printf 'dlx_calc --batch (%s), all cores:  %.3f s, %.0f joints/s (%.1f times one thread)\n' "$format" "$all_s" \
    "$(echo "$count / $all_s" | bc -l)" "$(echo "$one_s / $all_s" | bc -l)"
done
# Short batches, where starting a worker per core costs more than it gains: dlx_calc computes
# them on one thread (up to 1,024 lines), so the default is never slower than --threads 1.
for lines in 200 1024 2048; do
  head -n "$lines" joints.csv >short.csv
  runs() { for _ in 1 2 3 4 5 6 7 8 9 10; do "$@" >/dev/null; done; }
  one_s=$(best runs "$calc" --batch short.csv --threads 1)
  all_s=$(best runs "$calc" --batch short.csv)
  printf 'dlx_calc --batch of %d lines, ten runs: %.4f s with --threads 1, %.4f s by default (%.2f times)\n' \
    "$lines" "$one_s" "$all_s" "$(echo "$one_s / $all_s" | bc -l)"
done
"$build/bench/dlx_calc_bench" joints.csv
