#!/usr/bin/env bash
# The diagrams in block characters (tmux, 80 x 25) on the shipped data: each diagram screen
# check_texts its key help, the joint's line, axis numbers and captions as text, and the zone view
# its four zones hatched apart with the legend as text.
# Usage: diagram_text_e2e.sh DILUMIX DLX_IMP DATA_DIR
set -u
export LC_ALL=C.UTF-8  # the hatching characters are counted as characters
dilumix=$(realpath "$1")
imp=$(realpath "$2")
data=$(realpath "$3")
. "$(dirname "$0")/../testing/tmux_session.sh" diagram_text

check_texts() {  # check_texts WHAT TEXT...: each TEXT on the screen within 5 s
  local what=$1
  shift
  for text in "$@"; do check_shows "$what" run "$text"; done
}

cp "$data/ENGLISH.TXT" "$work/"
(cd "$work" && "$imp" "$data/BASEMAT.ASC" BASEMAT.DB >/dev/null && "$imp" "$data/FILLER.ASC" FILLER.DB >/dev/null)
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"

start run 80 25 "$work" "LANG=C.UTF-8 '$dilumix'"
main_form
keys 1.4301 Enter
keys s235jr Enter
keys er309l Enter
keys BSpace BSpace BSpace BSpace 40 Enter
keys BSpace BSpace BSpace BSpace 25 Enter
keys F1
check_texts result "Weld metal"
joint="A: 1.4301   B: S235JR   F: ER309L   W: weld metal"
keys F1
check_texts classic "Schaeffler diagram" "F1: zones   Enter: DeLong   F8: WRC-1992   F10: print   Esc: back" "$joint" \
  "Cr-eq = Cr+Mo+1.5Si+0.5Nb" "A+M+F" "10" "100"
keys F1
check_texts zones "Cold cracking" "Hot cracking" "Sigma phase" "Grain growth" "1-4: bring zone to front"
# Four hatchings, each as its own character over a good part of the diagram.
hatchings=$(screen | sed -n '2,20p' | grep -o '[░▒·╱╲┼╳─]' | sort | uniq -c | awk '$1 >= 20' | wc -l)
[ "$hatchings" -ge 4 ] || { fail "zones: $hatchings hatchings told apart"; screen | sed 's/^/    | /'; }
keys Escape
keys Enter
check_texts DeLong "DeLong diagram" "F10: print   Esc: back to the Schaeffler diagram" "$joint" "Austenite + ferrite"
keys Escape
keys F8
check_texts WRC-1992 "WRC-1992 diagram" "F10: print   Esc: back to the Schaeffler diagram" "$joint" "Cr-eq = Cr+Mo+0.7Nb"

finish "diagrams as text"
