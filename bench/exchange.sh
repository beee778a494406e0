#!/usr/bin/env bash
# dlx_imp and dlx_exp as whole processes against plain C programs doing the same work
# (fgets and strtod; fread and printf), on 800 materials, the most the program's tables hold:
# medians of many runs, and the ratio (target 1.5). Then both tools on 800 to 1,000,000
# materials: the time a material takes beyond the 800 and the peak memory, which should stay
# flat (the time linear in the size); and the peak memory
# of dlx_imp on one number token of 200 MB. dlx_imp reads two layouts: the one the tools
# write, and one as edited by hand (other column widths, tabs, left-aligned and unpadded
# numbers).
# usage: bench/exchange.sh [runs]   (the tools from build/tools, or DLX_BIN; runs: 300)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin=${DLX_BIN:-$root/build/tools}
runs=${1:-300}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for tool in baseline_imp baseline_exp process_times; do
  cc -O2 -o "$dir/$tool" "$root/bench/exchange/$tool.c" -lm
done

# exchange_file LAYOUT MATERIALS: a generated exchange file on standard output.
exchange_file() {
  if [ "$1" = tool ]; then
    awk -v n="$2" 'BEGIN {
      printf "# File produced by dlx_exp\r\n";
      for (i = 0; i < n; i++) {
        printf "MAT%010d\r\n%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f%11.1f\r\n", i,
               (i % 100) / 1000, 0.45, 1.4, 16 + (i % 1000) / 100, 8 + (i % 700) / 100, (i % 3), 0, 300 + i % 2000;
      }
    }'
  else
    awk -v n="$2" 'BEGIN {
      printf "# edited by hand\r\n";
      for (i = 0; i < n; i++) {
        printf "MAT%010d\r\n%.3f\t%-6.2f %7.2f\t%.1f\t%6.2f  %g\t%d %12.2f\r\n", i,
               (i % 100) / 1000, 0.45, 1.4, 16 + (i % 1000) / 100, 8 + (i % 700) / 100, (i % 3) / 2, 0, 300 + i % 2000;
      }
    }'
  fi
}

cd "$dir"
median() { ./process_times "$@" | cut -d' ' -f1; }
ratio() { echo "$1 / $2" | bc -l; }
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

echo "== 800 materials, whole processes, medians of $runs runs"
for layout in tool hand; do exchange_file $layout 800 >$layout.asc; done
# The yardsticks must do the same work: the same database and exchange file.
"$bin/dlx_imp" tool.asc tool.db >/dev/null
./baseline_imp tool.asc c.db
./baseline_imp hand.asc ch.db
"$bin/dlx_imp" hand.asc hand.db >/dev/null
./baseline_exp tool.db c.asc
"$bin/dlx_exp" tool.db tool.back.asc >/dev/null
cmp -s tool.db c.db && cmp -s hand.db ch.db && cmp -s tool.back.asc c.asc ||
  echo "note: the C programs' output differs from the tools'"
c_imp=$(median "$runs" ./baseline_imp tool.asc c.db)
c_exp=$(median "$runs" ./baseline_exp tool.db c.asc)
for layout in tool hand; do
  s=$(median "$runs" "$bin/dlx_imp" $layout.asc out.db)
  printf 'dlx_imp, layout %s: %.3f ms, C (fgets, strtod): %.3f ms, ratio %.2f\n' $layout \
    "$(echo "$s * 1000" | bc -l)" "$(echo "$c_imp * 1000" | bc -l)" "$(ratio "$s" "$c_imp")"
done
s=$(median "$runs" "$bin/dlx_exp" tool.db out.asc)
printf 'dlx_exp: %.3f ms, C (fread, printf): %.3f ms, ratio %.2f\n' \
  "$(echo "$s * 1000" | bc -l)" "$(echo "$c_exp * 1000" | bc -l)" "$(ratio "$s" "$c_exp")"

echo "== by size: whole process (median of 5 runs), time a material beyond 800, peak memory"
declare -A first
for count in 800 10000 100000 1000000; do
  for layout in tool hand; do
    exchange_file $layout $count >in.asc
    imp=$(median 5 "$bin/dlx_imp" in.asc in.db)
    exp=$(median 5 "$bin/dlx_exp" in.db back.asc)
    if [ $count = 800 ]; then
      first[imp$layout]=$imp
      first[exp$layout]=$exp
      more() { echo "   -"; }
    else
      more() { printf '%4.0f' "$(echo "($1 - ${first[$2]}) * 1000000000 / ($count - 800)" | bc -l)"; }
    fi
    printf '%8d materials, layout %s (%9d bytes): dlx_imp %8.2f ms, %s ns, %5s KiB; dlx_exp %8.2f ms, %s ns, %5s KiB\n' \
      $count $layout "$(stat -c %s in.asc)" "$(echo "$imp * 1000" | bc -l)" "$(more "$imp" imp$layout)" \
      "$(peak_kib "$bin/dlx_imp" in.asc in2.db)" "$(echo "$exp * 1000" | bc -l)" "$(more "$exp" exp$layout)" \
      "$(peak_kib "$bin/dlx_exp" in.db back2.asc)"
  done
done

# One number token of 200 MB, through a pipe: bad input (error 106), read in bounded memory.
# The tool stops reading early, so the writer of the pipe may end on SIGPIPE.
token_kib=$({ printf 'A\r\n'; head -c 200000000 /dev/zero | tr '\0' 1; } 2>/dev/null |
  { /usr/bin/time -f %M "$bin/dlx_imp" /dev/stdin token.db 2>&1 >/dev/null || true; } | tail -n 1) || true
printf 'peak memory of dlx_imp on a 200 MB number token: %s KiB\n' "$token_kib"
