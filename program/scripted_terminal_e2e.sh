#!/usr/bin/env bash
# dilumix on a pseudo-terminal that answers the picture queries as xterm -ti vt340 does
# (sixel, at most 1000 x 1000 pixels, cells of 10 x 20): the splash comes as one sixel image
# within that limit and the window, and after the window grows, as large as the new one holds;
# answered as plain xterm, as block characters.
# Usage: scripted_terminal_e2e.sh DILUMIX DLX_SCRIPTED_TERMINAL DATA_DIR
set -u
dilumix=$(realpath "$1")
driver=$(realpath "$2")
data=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$data/ENGLISH.TXT" "$work/"
: >"$work/BASEMAT.DB"
: >"$work/FILLER.DB"
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"

# check ANSWERS COLSxROWS MAX_W MAX_H: one sixel image no larger than MAX_W x MAX_H, nothing else
check_sixel() {
  local report
  report=$("$driver" "$1" "$2" "$work" "$dilumix")
  grep -q '^symbols$\|^kitty$' <<<"$report" && fail "$1 $2: not sixel only: $report"
  local images
  images=$(grep -c '^sixel ' <<<"$report")
  [ "$images" = 1 ] || { fail "$1 $2: $images sixel sizes: $report"; return; }
  read -r _ w h < <(grep '^sixel ' <<<"$report")
  { [ "$w" -le "$3" ] && [ "$h" -le "$4" ] && [ "$w" -ge $(($3 / 2)) ]; } ||
    fail "$1 $2: sixel image of $w x $h, limit $3 x $4"
}
check_sixel xterm-sixel 200x60 1000 1000   # the window would hold 1573 x 1180
check_sixel xterm-sixel 100x30 1000 580    # the window minus its last line: 29 rows of 20 pixels

# Grown from 80 x 25 to 110 x 40 (1100 x 800 pixels): the picture is drawn again as large as
# the new window and xterm's 1000 x 1000 allow, not at the old window's size.
report=$("$driver" xterm-sixel 80x25,110x40 "$work" "$dilumix")
read -r _ _ w h < <(grep '^resized sixel ' <<<"$report")
{ [ "${w:-0}" -ge 950 ] && [ "${w:-0}" -le 1000 ] && [ "${h:-0}" -le 780 ]; } ||
  fail "xterm-sixel grown to 110x40: picture of ${w:-no} x ${h:-no}: $report"

report=$("$driver" xterm 200x60 "$work" "$dilumix")
grep -qx symbols <<<"$report" || fail "plain xterm: no block characters: $report"
grep -q '^sixel' <<<"$report" && fail "plain xterm: sixel: $report"

report=$("$driver" attributes 100x30 "$work" "$dilumix")
grep -qx symbols <<<"$report" || fail "device attributes only: no block characters: $report"

# Answers that come late, as over ssh: on the splash (each answer MS after its question) and
# on the main form (after a space has left the splash). The program runs on and sees no key
# in them (kitty's answer is an APC that begins with Esc; read as a key it ended the splash or
# asked the main form's quit question), and the late answers still bring the pictures.
for ms in 0 60 200; do
  for place in splash main; do
    kind="kitty+$ms"
    [ "$place" = main ] && kind="$kind/main"
    report=$(DLX_SCRIPTED_OUTPUT="$work/out" "$driver" "$kind" 100x30 "$work" "$dilumix")
    grep -qx running <<<"$report" || fail "$kind: the program did not run on: $report"
    grep -qF "Quit Dilumix?" "$work/out" && fail "$kind: an answer was read as Esc on the main form"
    [ "$place" = splash ] && { grep -qx kitty <<<"$report" || fail "$kind: no kitty picture: $report"; }
  done
done
report=$("$driver" xterm-sixel+200 100x30 "$work" "$dilumix")
grep -q '^sixel ' <<<"$report" || fail "xterm-sixel answering 200 ms late: no sixel picture: $report"
report=$("$driver" none 100x30 "$work" "$dilumix")
{ grep -qx symbols <<<"$report" && grep -qx running <<<"$report"; } ||
  fail "a terminal that answers nothing: not block characters: $report"

[ "$failures" = 0 ] && echo "scripted terminal: all passed"
exit $((failures > 0))
