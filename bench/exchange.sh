#!/usr/bin/env bash
# Times dlx_imp of a 1,000,000-material exchange file and dlx_exp of the database it makes,
# each against cat of the same input, and reports the peak memory of each tool. dlx_imp reads
# two layouts: the one the tools write, and one as edited by hand (other column widths, tabs,
# left-aligned and unpadded numbers), and a number token of 200 MB in bounded memory.
# usage: bench/exchange.sh [materials]   (the tools from build/tools, or DLX_BIN)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin=${DLX_BIN:-$root/build/tools}
count=${1:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Best of five wall-clock runs, in seconds: noise on a shared machine only ever adds.
best() {
  local best_s=""
  for _ in 1 2 3 4 5; do
    local start end s
    start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N)
    s=$(echo "$end - $start" | bc -l)
    if [ -z "$best_s" ] || [ "$(echo "$s < $best_s" | bc -l)" = 1 ]; then best_s=$s; fi
  done
  echo "$best_s"
}

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

awk -v n="$count" 'BEGIN {
  printf "# File produced by dlx_exp\r\n";
  for (i = 0; i < n; i++) {
    printf "MAT%010d\r\n%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f%11.1f\r\n", i,
           (i % 100) / 1000, 0.45, 1.4, 16 + (i % 1000) / 100, 8 + (i % 700) / 100, (i % 3), 0, 300 + i % 2000;
  }
}' >"$dir/tool.asc"
awk -v n="$count" 'BEGIN {
  printf "# edited by hand\r\n";
  for (i = 0; i < n; i++) {
    printf "MAT%010d\r\n%.3f\t%-6.2f %7.2f\t%.1f\t%6.2f  %g\t%d %12.2f\r\n", i,
           (i % 100) / 1000, 0.45, 1.4, 16 + (i % 1000) / 100, 8 + (i % 700) / 100, (i % 3) / 2, 0, 300 + i % 2000;
  }
}' >"$dir/hand.asc"
cd "$dir"
cat_tool=$(best cat tool.asc)
imp_tool=$(best "$bin/dlx_imp" tool.asc out.db)
cat_hand=$(best cat hand.asc)
imp_hand=$(best "$bin/dlx_imp" hand.asc hand.db)
cat_db=$(best cat out.db)
exp=$(best "$bin/dlx_exp" out.db back.asc)

ratio() { echo "$1 / $2" | bc -l; }
printf 'materials: %d, database %d bytes\n' "$count" "$(stat -c %s out.db)"
printf 'dlx_imp, layout of the tools (%d bytes): %.3f s, cat: %.3f s, ratio %.1f\n' \
  "$(stat -c %s tool.asc)" "$imp_tool" "$cat_tool" "$(ratio "$imp_tool" "$cat_tool")"
printf 'dlx_imp, layout edited by hand (%d bytes): %.3f s, cat: %.3f s, ratio %.1f\n' \
  "$(stat -c %s hand.asc)" "$imp_hand" "$cat_hand" "$(ratio "$imp_hand" "$cat_hand")"
printf 'dlx_exp: %.3f s, cat: %.3f s, ratio %.1f\n' "$exp" "$cat_db" "$(ratio "$exp" "$cat_db")"
if [ -x /usr/bin/time ]; then
  printf 'peak memory: dlx_imp %s KiB, dlx_exp %s KiB\n' "$(peak_kib "$bin/dlx_imp" tool.asc out2.db)" \
    "$(peak_kib "$bin/dlx_exp" out.db back2.asc)"
  # One number token of 200 MB, through a pipe: bad input (error 106), read in bounded memory.
  # The tool stops reading early, so the writer of the pipe may end on SIGPIPE.
  token_kib=$({ printf 'A\r\n'; head -c 200000000 /dev/zero | tr '\0' 1; } 2>/dev/null |
    { /usr/bin/time -f %M "$bin/dlx_imp" /dev/stdin token.db 2>&1 >/dev/null || true; } | tail -n 1) || true
  printf 'peak memory of dlx_imp on a 200 MB number token: %s KiB\n' "$token_kib"
fi
