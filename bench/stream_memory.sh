#!/usr/bin/env bash
# Peak memory of the two tools that read streams of any size, dlx_calc --batch and
# dlx_prnview, on small inputs against generated ones of some hundred megabytes: the figures
# should stay the same, whatever the size.
# usage: bench/stream_memory.sh [megabytes]   (the tools from build/, or DLX_BUILD)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${DLX_BUILD:-$root/build}
calc=$build/tools/dlx_calc
prnview=$build/print/dlx_prnview
mb=${1:-200}
bytes=$((mb * 1024 * 1024))
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cp "$root/data/ENGLISH.TXT" .
"$build/tools/dlx_imp" "$root/data/BASEMAT.ASC" BASEMAT.DB >/dev/null
"$build/tools/dlx_imp" "$root/data/FILLER.ASC" FILLER.DB >/dev/null

# measure WHAT COMMAND...: the command's exit code, peak resident memory and time; output
# goes to files that are emptied after each run.
measure() {
  local what=$1 rc=0 kib secs
  shift
  /usr/bin/time -o t -f '%M %e' "$@" >out 2>err || rc=$?
  read -r kib secs < <(tail -n 1 t)
  printf '%-46s exit %s  peak %6s KiB  %6s s  out %7s KiB | %s\n' "$what" "$rc" "$kib" "$secs" \
    "$(($(stat -c %s out) / 1024))" "$(head -n 1 err | cut -c1-50)"
  : >out
  : >err
}
fill() { head -c "$1" /dev/zero | tr '\0' "$2"; }
repeat() { yes "$1" | head -c "$2" || true; }  # yes ends on SIGPIPE

echo "== dlx_calc --batch"
# batch WHAT FILE [OPTION...]
batch() { measure "$1" "$calc" --lang ENGLISH.TXT --base-db BASEMAT.DB --filler-db FILLER.DB "${@:3}" --batch "$2"; }
printf '1.4301,1.4571,ER308L\nS235JR,1.4301,ER309L,40,25\n' >small.csv
batch "two joints" small.csv
fill "$bytes" x >one-line.csv
batch "one line of ${mb} MB" one-line.csv
{ printf '"'; repeat 'Cr=18.2' "$bytes"; } >one-record.csv
batch "one quoted field over ${mb} MB of lines" one-record.csv
# A tenth of the size where each line gives a result: the output is many times the input.
repeat 'x,,' "$((bytes / 10))" >bad-lines.csv
batch "$((mb / 10)) MB of bad lines" bad-lines.csv
repeat 'S235JR,1.4301,ER309L,40,25' "$((bytes / 10))" >joints.csv
batch "$((mb / 10)) MB of joints" joints.csv
batch "$((mb / 10)) MB of joints, JSON" joints.csv --json

echo "== dlx_prnview"
view() { measure "$1" "$prnview" -o "$dir/copy" "$2"; rm -f "$dir"/copy-*.png; }
printf 'Report\r\n\033*t300R\033*r0A\033*b2W\377\377\033*rB\r\n' >small.prn
view "a line of text and a hard copy" small.prn
head -c "$bytes" /dev/urandom >random.prn
view "${mb} MB of random bytes" random.prn
repeat $'Chemical composition in % by mass\r' "$bytes" >text.prn
view "${mb} MB of report text" text.prn
repeat $'\033*t300R\033*r0A\033*b1W\377\033*rB' "$bytes" >tiny.prn
view "${mb} MB of one-dot hard copies" tiny.prn
{ printf '\033*t300R\033*r0A'; repeat $'\033*b80W'"$(fill 80 U)" "$bytes"; } >tall.prn
view "one LaserJet hard copy of ${mb} MB of rows" tall.prn
{ printf '\033*t300R\033*r0A\033*b99999999W'; fill "$bytes" U; } >wide.prn
view "one LaserJet row of ${mb} MB" wide.prn
repeat $'\0333\030\033L\200\007'"$(fill 1920 U)"$'\r' "$bytes" >ibm.prn
view "IBM bands of ${mb} MB" ibm.prn
