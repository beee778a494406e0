#!/usr/bin/env bash
# Peak memory of dilumix reading its two text files, the shipped language file against
# generated ones of some hundred megabytes (an overlong line, or a long tail after the last
# line that is read). Each run ends at the first prompt, since standard input is empty.
# usage: bench/text_readers.sh [megabytes]   (dilumix from build/program, or DLX_BIN)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dilumix=${DLX_BIN:-$root/build/program}/dilumix
mb=${1:-300}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cp "$root/data/ENGLISH.TXT" .
dft() { printf '0   1   IBM Proprinter\r\n%s\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' "$1"; }
bulk() { head -c "$((mb * 1024 * 1024))" /dev/zero | tr '\0' 'x'; }

# run_time WHAT: dilumix on the files now in place, its exit code and peak resident memory.
run_time() {
  local rc=0 kib secs
  /usr/bin/time -o "$dir/t" -f '%M %e' "$dilumix" </dev/null >"$dir/out" 2>&1 || rc=$?
  read -r kib secs < <(tail -n 1 "$dir/t")
  printf '%-40s exit %3s  peak %7s KiB  %5s s  | %s\n' "$1" "$rc" "$kib" "$secs" "$(tr '\n' ' ' <"$dir/out" | cut -c1-60)"
}

dft ENGLISH.TXT >DILUMIX.DFT
run_time "shipped language file"

{ head -n 100 ENGLISH.TXT; bulk; printf '\r\n'; tail -n +101 ENGLISH.TXT; } >BIG.TXT
dft BIG.TXT >DILUMIX.DFT
run_time "language file, one line of ${mb} MB"

{ cat ENGLISH.TXT; for _ in $(seq "$mb"); do head -c 1048576 /dev/zero | tr '\0' 'x' | fold -w 100; done; } >TAIL.TXT
dft TAIL.TXT >DILUMIX.DFT
run_time "language file, ${mb} MB after the slots"

{ dft ENGLISH.TXT | head -n 2; bulk; printf '\r\n'; } >DILUMIX.DFT
run_time "DILUMIX.DFT, one line of ${mb} MB"

{ dft ENGLISH.TXT; bulk; } >DILUMIX.DFT
run_time "DILUMIX.DFT, ${mb} MB after line 7"
