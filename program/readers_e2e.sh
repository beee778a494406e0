#!/usr/bin/env bash
# The reading tools beside a running dilumix, in a real terminal (tmux): dlx_exp and dlx_calc
# read the databases the program holds, again and again while it deletes a material and
# stores one, and each output is whole: the export of one of the database's states, the
# prediction of the same joints. Writers stay apart: dlx_imp and a second dilumix are refused.
# Usage: readers_e2e.sh DILUMIX DLX_IMP DLX_EXP DLX_CALC DATA_DIR
set -u
dilumix=$(realpath "$1")
imp=$(realpath "$2")
exp=$(realpath "$3")
calc=$(realpath "$4")
data=$(realpath "$5")
. "$(dirname "$0")/../testing/tmux_session.sh" readers
readers=""
at_exit='[ -n "$readers" ] && kill "$readers" 2>/dev/null'

# wait_size FILE BYTES: up to 5 s for the program's write to land.
wait_size() {
  for _ in $(seq 50); do
    [ "$(stat -c %s "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  fail "$(basename "$1") holds $(stat -c %s "$1") bytes, expected $2"
}
export_of() { (cd "$work" && "$exp" BASEMAT.DB "$1" >/dev/null) && md5sum <"$work/$1" | cut -d' ' -f1; }

cp "$data/ENGLISH.TXT" "$work/"
(cd "$work" && "$imp" "$data/BASEMAT.ASC" BASEMAT.DB >/dev/null && "$imp" "$data/FILLER.ASC" FILLER.DB >/dev/null)
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"
printf '1.4301,S235JR,ER309L,50,30\n1.4307,1.4301,ER308L,40,25\nS235JR,S235JR,ER309L,50,35\n' >"$work/joints.csv"
(cd "$work" && "$calc" --batch joints.csv --json >calc.expected) || fail "dlx_calc before the program: exit code $?"

start run 100 30 "$work" "LANG=C.UTF-8 '$dilumix'"
main_form
base_size=$(stat -c %s "$work/BASEMAT.DB")
# The program sorts the table at its start; the states of the file from then on.
state_start=$(export_of start.asc)

# --- the writers stay apart ---
printf 'NEW\r\n1 2 3 4 5 6 7 8\r\n' >"$work/new.asc"
out=$(cd "$work" && "$imp" new.asc BASEMAT.DB append)
rc=$?
[ "$rc" = 1 ] || fail "dlx_imp beside the program: exit code $rc, expected 1"
grep -qF "in use by another program" <<<"$out" || fail "dlx_imp beside the program: $out"
[ "$(stat -c %s "$work/BASEMAT.DB")" -eq "$base_size" ] || fail "dlx_imp wrote into the held database"
tm -f /dev/null new-session -d -s second -x 100 -y 30 \
  "cd '$work' && TERM=tmux-256color '$dilumix'; echo \$? > '$work/rc2'; sleep 600"
wait_for "in use by another program" second
for _ in $(seq 50); do [ -s "$work/rc2" ] && break; sleep 0.1; done
[ "$(cat "$work/rc2" 2>/dev/null)" = 1 ] || fail "a second dilumix: exit code $(cat "$work/rc2" 2>/dev/null), expected 1"

# --- the readers, without a pause, until told to stop ---
(
  cd "$work" || exit
  while [ ! -e stop ]; do
    "$exp" BASEMAT.DB read.asc >/dev/null
    echo "$? $(md5sum <read.asc | cut -d' ' -f1)" >>exports
    "$calc" --batch joints.csv --json >calc.out 2>calc.err
    echo "$? $(cmp -s calc.out calc.expected && echo same || echo differs)" >>predictions
  done
) &
readers=$!
sleep 0.5

# The first material of the list deleted: the file is replaced by one record less.
keys F2
wait_for "1.4003"
keys F2
wait_for "Delete material 1.4003 from the database? (Y/N)"
keys Y
keys Escape
wait_size "$work/BASEMAT.DB" $((base_size - 76))
sleep 0.5
kill -STOP "$readers" 2>/dev/null
state_deleted=$(export_of deleted.asc)
kill -CONT "$readers" 2>/dev/null

# A joint, its result and the weld metal stored: one record written at the end.
keys 1.4301 Enter
wait_for "18.20"
keys s235jr Enter
keys er309l Enter
wait_for "ER309L"
keys F1
wait_for "Austenite + ferrite"
keys F2
keys WM1 Enter
wait_size "$work/BASEMAT.DB" "$base_size"
keys Escape
sleep 0.5
touch "$work/stop"
wait "$readers"
readers=""
state_stored=$(export_of stored.asc)
grep -q "^WM1"$'\r'"$" "$work/stored.asc" || fail "WM1 is not in the database after storing it"

keys Escape
keys Y
for _ in $(seq 50); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "dilumix: exit code $(cat "$work/rc" 2>/dev/null), expected 0"

# Every export is the file in one of its states, every prediction the one of the joints.
reads=$(wc -l <"$work/exports")
[ "$reads" -ge 5 ] || fail "only $reads exports ran beside the program"
sort "$work/exports" | uniq -c | while read -r count rc hash; do
  case "$hash" in
    "$state_start" | "$state_deleted" | "$state_stored") ;;
    *) echo "FAIL: $count export(s) match no state of the database"; exit 1 ;;
  esac
  [ "$rc" = 0 ] || { echo "FAIL: $count export(s) ended with exit code $rc"; exit 1; }
done || failures=$((failures + 1))
for state in "$state_deleted" "$state_stored"; do
  grep -q " $state\$" "$work/exports" || echo "note: no export saw the state $state" >&2
done
bad=$(grep -cv '^0 same$' "$work/predictions")
[ "$bad" -eq 0 ] || fail "$bad of $(wc -l <"$work/predictions") dlx_calc runs failed or differed: $(sort "$work/predictions" | uniq -c)"

echo "$reads exports, $(wc -l <"$work/predictions") predictions beside the program"
finish "readers beside the program"
