#!/usr/bin/env bash
# A user's session with dilumix on the shipped data, in a real terminal (tmux): three
# materials picked by name, the ratios typed, the result read, the diagrams opened and one
# printed, the report printed, the weld metal stored, the program left; started again, the
# joint is there and its materials are found.
# Usage: joint_e2e.sh DILUMIX DLX_IMP DLX_EXP DLX_PRNVIEW DATA_DIR
set -u
dilumix=$(realpath "$1")
imp=$(realpath "$2")
exp=$(realpath "$3")
prnview=$(realpath "$4")
data=$(realpath "$5")
export DILUMIX_HOME=.  # the folder made below is the working folder, whatever the caller set
. "$(dirname "$0")/../testing/tmux_session.sh" joint

# start_program [PRINTER]: the program on the main form, printing to PRINTER (LPT1.PRN); the
# terminal's modes noted before and after it.
start_program() {
  start run 100 30 "$work" "stty -g >before; DILUMIX_PRINTER='${1:-}' TERM=tmux-256color LANG=C.UTF-8 '$dilumix'; rc=\$?; stty -g >after; (exit \$rc)"
  main_form
}
leave() {
  keys Escape
  keys Y
  check_rc leaving "$work" 0
  stop
}

cp "$data/ENGLISH.TXT" "$work/"
(cd "$work" && "$imp" "$data/BASEMAT.ASC" BASEMAT.DB >/dev/null && "$imp" "$data/FILLER.ASC" FILLER.DB >/dev/null)
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"
base_size=$(stat -c %s "$work/BASEMAT.DB")

start_program
keys 1.4301 Enter
wait_for "18.20"
keys s235jr Enter
wait_for "S235JR"
keys er309l Enter
wait_for "ER309L"
keys BSpace BSpace BSpace BSpace 40 Enter
keys BSpace BSpace BSpace BSpace 25 Enter
keys F1
wait_for "Austenite + ferrite"
wait_for "Weld metal"
# The diagrams: classic, WRC-1992, DeLong, the zone view, a hard copy, and back.
keys F1
sleep 0.5
screen | grep -qF "Weld metal" && fail "F1 did not open the diagrams"
for k in F8 Escape Enter Escape F1 Escape F10; do keys "$k"; done
keys Escape
wait_for "Weld metal"
keys F10
keys F2
keys WM1 Enter
keys Escape
wait_for "[40   ]"
leave

[ "$(stat -c %s "$work/BASEMAT.DB")" -eq $((base_size + 76)) ] || fail "the weld metal was not stored"
"$exp" "$work/BASEMAT.DB" "$work/check.asc" >/dev/null
grep -q "^WM1"$'\r'"$" "$work/check.asc" || fail "WM1 is not in the base-material database"
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n1.4301\r\nS235JR\r\nER309L\r\n0.400\r\n0.250\r\n' | cmp -s - "$work/DILUMIX.DFT" ||
  fail "DILUMIX.DFT does not hold the joint: $(cat -A "$work/DILUMIX.DFT")"

# The printer file holds the hard copy and the report.
(cd "$work" && "$prnview" -o "$work/copy" LPT1.PRN >"$work/report.txt" 2>"$work/pictures.txt") ||
  fail "dlx_prnview could not read the printer output"
grep -q "copy-1.png: IBM Proprinter" "$work/pictures.txt" || fail "no hard copy printed: $(cat "$work/pictures.txt")"
grep -q "1.4301" "$work/report.txt" || fail "no report printed"

# Started again: the names and ratios are back with their materials' values, and the
# result is the one of the first run.
start_program
wait_for "1.4301              S235JR              ER309L"
wait_for "[25.0 ]"
wait_for "18.20"
keys F1
wait_for "Austenite + ferrite"
keys Escape
leave

# The notes: F4 on the result screen, the thickness typed and printed, kept in DILUMIX.NTS
# for the next run, which shows it again; the report's printer file gets the notes as text.
start_program
keys F1
wait_for "F4: notes"
keys F4
wait_for "Notes on the joint"
wait_for "Solidification (WRC-1992): FA"
keys BSpace BSpace BSpace BSpace 40 Enter
wait_for "Plate thickness d [40.0  ] mm"
keys F10
keys Escape
wait_for "Weld metal"
keys Escape
leave
grep -q "^thickness 40.000000"$'\r'"$" "$work/DILUMIX.NTS" || fail "DILUMIX.NTS: $(cat -A "$work/DILUMIX.NTS")"
grep -qa "Plate thickness d 40.0 mm" "$work/LPT1.PRN" || fail "the notes were not printed"
start_program
keys F1
wait_for "F4: notes"
keys F4
wait_for "Plate thickness d [40.0  ] mm"
keys Escape
keys Escape
leave

# A nickel-base filler on unalloyed steel puts the weld point above the classic diagram: F1
# says so on the status line until a key.
start_program
keys Down Down ernicr-3 Enter
wait_for "ERNICR-3"
keys F1
wait_for "Weld point outside the Schaeffler diagram"
keys x
sleep 0.3
screen | grep -qF "Weld point outside the Schaeffler diagram" && fail "the message stayed after a key"
keys Up er309l Enter  # the joint as it was for what follows
wait_for "ER309L"
leave

# Printing to PDF through dlx_prnview: every F10 its own file, also two in one second; a run
# that prints nothing leaves none.
mkdir "$work/prints"
to_pdf="|'$prnview' --paper a4 --pdf '$work/prints/dilumix-%Y%m%d-%H%M%S.pdf'"
start_program "$to_pdf"
keys F1
wait_for "Austenite + ferrite"
keys F10
keys F1
keys F10
keys F10
keys Escape
wait_for "Weld metal"
keys Escape
leave
pdfs=("$work"/prints/*.pdf)
[ "${#pdfs[@]}" -eq 3 ] || fail "3 prints gave ${#pdfs[@]} PDF files: $(ls "$work/prints")"
sizes=$(for f in "${pdfs[@]}"; do pdfinfo "$f" | grep -E '^(Pages|Page size):' | tr -s ' ' | tr '\n' ' '; echo; done | sort)
expected="Pages: 1 Page size: 576 x 464 pts 
Pages: 1 Page size: 576 x 464 pts 
Pages: 1 Page size: 595.28 x 841.89 pts (A4) "
[ "$sizes" = "$expected" ] || fail "the PDF files: $sizes"
rm -f "$work"/prints/*
start_program "$to_pdf"
leave
[ -z "$(ls "$work/prints")" ] || fail "a run without a print left $(ls "$work/prints")"

# A printer command that fails: said in one line once the program has ended, the exit code
# as it was.
start_program "|lp-that-is-not-there -o raw"
keys F1
wait_for "Austenite + ferrite"
keys F10
keys Escape
keys Escape
keys Y
check_rc "a failing printer command" "$work" 0
check_shows "a failing printer command" run 'Printer command "lp-that-is-not-there -o raw" failed on its print job: not found (exit code 127).'
stop

# A printer command that never reads (its time limit is tested on the printer alone): SIGTERM
# and Ctrl-Break end the program in the middle of a print, the terminal as it was.
never_reads='|echo $$ >printer.pid; exec sleep 600'
stalled_print() {  # stalled_print: from the main form to the diagrams, where hard copies fill the pipe
  start_program "$never_reads"
  keys F1
  wait_for "Austenite + ferrite"
  keys F1
  keys F10
  keys F10
}
printer_gone() {
  kill "$(cat "$work/printer.pid")" 2>/dev/null
  stop
}
ended_by() {  # ended_by WHAT CODE: the exit code, and the terminal's modes as before
  check_rc "$1 during a print" "$work" "$2"
  cmp -s "$work/before" "$work/after" || fail "$1 during a print: the terminal modes changed"
}

stalled_print
kill -TERM "$(cat "/proc/$(tm display -p -t run '#{pane_pid}')/task/"*/children | tr ' ' '\n' | head -1)"
ended_by SIGTERM 143
printer_gone

stalled_print
keys C-c
ended_by Ctrl-Break 255
printer_gone

finish "a joint in tmux"
