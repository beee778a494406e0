#!/usr/bin/env bash
# The splash and the diagrams in characters (tmux, at 80 x 25, 100 x 36 and 132 x 43) on the
# shipped data: every text reads as written (the splash's lines, key help, the joint's line,
# axis numbers, captions, upright ones from the top down), the frame's rows are unbroken and
# hold no text, the lines are braille dots (the DeLong diagram's iso-lines a cell or two apart
# stay apart), the weld point's W stands where the axis numbers put the weld metal that
# dlx_calc computes, and the zone view hatches its four zones apart with each legend's sample
# in its zone's character.
# Usage: diagram_text_e2e.sh DILUMIX DLX_IMP DLX_CALC DATA_DIR
set -u
export LC_ALL=C.UTF-8  # the screen is read character by character
dilumix=$(realpath "$1")
imp=$(realpath "$2")
calc=$(realpath "$3")
data=$(realpath "$4")
. "$(dirname "$0")/../testing/tmux_session.sh" diagram_text

check_texts() {  # check_texts WHAT TEXT...: each TEXT on the screen within 5 s
  local what=$1
  shift
  for text in "$@"; do check_shows "$what" run "$text"; done
}

# The screen in ASCII, a character a column: braille as '#', anything else not ASCII as '?'
# (awk counts bytes).
ascii_screen() { screen | perl -CSD -pe 's/[\x{2800}-\x{28FF}]/#/g; s/[^ -~\n]/?/g'; }

# reads_down WHAT TEXT FIRST LAST: TEXT (its blanks left out) read from the top down in one of
# the columns FIRST to LAST, or in two of them side by side, the left one first.
reads_down() {
  local what=$1 text=${2// /} first=$3 last=$4
  ascii_screen | awk -v first="$first" -v last="$last" -v want="$text" '
    { for (c = first; c <= last; ++c) { k = substr($0, c + 1, 1); if (k ~ /[[:alnum:]().%=+-]/) col[c] = col[c] k } }
    END {
      for (c = first; c <= last; ++c) {
        if (index(col[c], want) || index(col[c] col[c + 1], want)) found = 1
      }
      exit found ? 0 : 1
    }' || { fail "$what: '$2' does not read from the top down"; screen | sed 's/^/    | /'; }
}

# frame_rows WHAT: the frame's top and bottom rows (the first and the last row that is mostly
# braille) are braille from their first such character to their last: no gap, no text on them.
frame_rows() {
  ascii_screen | awk -v what="$1" '
    {
      line = $0; count = gsub(/#/, "#", line)
      if (count > 0 && count * 2 >= length($0)) { if (!top) top = NR; bottom = NR }
      row[NR] = $0
    }
    END {
      if (!top) { printf "FAIL: %s: no frame row\n", what; exit 1 }
      for (r = top; r <= bottom; r += (bottom > top ? bottom - top : 1)) {
        first = index(row[r], "#"); last = length(row[r]); while (substr(row[r], last, 1) != "#") --last
        for (c = first; c <= last; ++c) if (substr(row[r], c, 1) != "#") {
          printf "FAIL: %s: the frame row %d is broken at column %d: %s\n", what, r - 1, c - 1, row[r]; bad = 1; break
        }
      }
      exit bad
    }' || failures=$((failures + 1))
}

# no_blocks WHAT: a diagram of lines alone holds no block character.
no_blocks() {
  if screen | grep -q '[▀▄█▌▐▖▗▘▙▚▛▜▝▞▟]'; then fail "$1: lines in block characters"; screen | sed 's/^/    | /'; fi
}

# weld_point WHAT X Y: the W of the weld metal at (X, Y) of the diagram stands within a cell of
# the place the axis numbers give: the x numbers in the row under the frame, the y numbers
# left of it (right of the caption), each axis scaled by its first and last number.
weld_point() {
  ascii_screen | awk -v what="$1" -v wx="$2" -v wy="$3" '
    # The numbers in columns from to to of line r, standing alone (blanks or the ends of the
    # line around them) unless loose: their values in num[], the columns of their middles in
    # mid[]; their count.
    function numbers(r, from, to, loose,   c, k, v, start) {
      k = 0
      for (c = from; c <= to + 1; ++c) {
        if (c <= to && ch[r, c] ~ /[0-9]/) { if (!start) start = c; continue }
        if (start && (loose || ((start == 1 || ch[r, start - 1] == " ") && (c > to || ch[r, c] == " ")))) {
          v = ""; for (i = start; i < c; ++i) v = v ch[r, i]
          ++k; num[k] = v + 0; mid[k] = (start + c - 1) / 2 - 1
        }
        start = 0
      }
      return k
    }
    { width[NR] = length($0); for (c = 1; c <= width[NR]; ++c) ch[NR, c] = substr($0, c, 1) }
    END {
      # The x numbers: the row with the most numbers alone.
      for (r = 1; r <= NR; ++r) { k = numbers(r, 1, width[r]); if (k > most) { most = k; xrow = r } }
      nx = numbers(xrow, 1, width[xrow]); x0 = num[1]; c0 = mid[1]; x1 = num[nx]; c1 = mid[nx]
      # The y numbers: numbers in columns 4 to 11 (right of the caption) above that row.
      for (r = 1; r < xrow; ++r) if (numbers(r, 5, 12, 1) > 0) { if (!ny) { y0 = num[1]; r0 = r }; y1 = num[1]; r1 = r; ++ny }
      if (nx < 2 || ny < 2) { printf "FAIL: %s: no axis numbers to place the weld point by\n", what; exit 1 }
      col = c0 + (wx - x0) * (c1 - c0) / (x1 - x0); row = r0 + (wy - y0) * (r1 - r0) / (y1 - y0)
      # The W alone, not in a word (the title of the WRC-1992 diagram).
      for (r = 1; r < xrow; ++r) for (c = 12; c <= width[r]; ++c) {
        if (ch[r, c] == "W" && ch[r, c - 1] !~ /[A-Za-z]/ && ch[r, c + 1] !~ /[A-Za-z]/) { wc = c - 1; wr = r; ++ws }
      }
      if (ws != 1) { printf "FAIL: %s: %d W marks in the diagram\n", what, ws; exit 1 }
      if (wc - col > 1.5 || col - wc > 1.5 || wr - row > 1.5 || row - wr > 1.5) {
        printf "FAIL: %s: W at column %d, row %d; the axis numbers put it at %.1f, %.1f\n", what, wc, wr - 1, col, row - 1
        exit 1
      }
    }' || { failures=$((failures + 1)); screen | sed 's/^/    | /'; }
}

cp "$data/ENGLISH.TXT" "$work/"
(cd "$work" && "$imp" "$data/BASEMAT.ASC" BASEMAT.DB >/dev/null && "$imp" "$data/FILLER.ASC" FILLER.DB >/dev/null)
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"
points=$(DILUMIX_HOME="$work" "$calc" --json --share-b 40 --dilution 25 1.4301 s235jr er309l | grep -o '"points":.*')
weld() {  # weld DIAGRAM: the weld metal's point in it, "X Y"
  sed -n "s/.*\"$1\":{[^}]*\"W\":\[\([^],]*\),\([^]]*\)\].*/\1 \2/p" <<<"$points"
}
[ -n "$(weld classic)" ] || fail "no weld point from dlx_calc: $points"

joint="A: 1.4301   B: S235JR   F: ER309L   W: weld metal"
for size in 80x25 100x36 132x43; do
  cols=${size%x*} rows=${size#*x}
  printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$work/DILUMIX.DFT"
  start run "$cols" "$rows" "$work" "LANG=C.UTF-8 '$dilumix'"
  check_texts "$size splash" "Dissimilar Welds" "DILUMIX" "Weld metal prediction for stainless" \
    "steels and dissimilar joints" "Schaeffler - DeLong - WRC-1992   Version 2.3.1" "Press any key to start, Esc to quit"
  main_form
  keys 1.4301 Enter
  keys s235jr Enter
  keys er309l Enter
  keys BSpace BSpace BSpace BSpace 40 Enter
  keys BSpace BSpace BSpace BSpace 25 Enter
  keys F1
  check_texts "$size result" "Weld metal"
  keys F1
  check_texts "$size classic" "Schaeffler diagram" "F1: zones   Enter: DeLong   F8: WRC-1992   F10: print   Esc: back" \
    "$joint" "Cr-eq = Cr+Mo+1.5Si+0.5Nb" "A+M+F" " 10 " " 100"
  # The picture keeps 4:3 and takes at least 80 columns: its right edge is where the captions end.
  width=$(ascii_screen | awk '{ sub(/ +$/, ""); if (length($0) > w) w = length($0) } END { print w }')
  reads_down "$size classic" "Ni-eq = Ni+30C+0.5Mn" 0 4
  reads_down "$size classic" "Ferrite (%)" $((width - 4)) $((width - 1))
  frame_rows "$size classic"
  no_blocks "$size classic"
  # shellcheck disable=SC2046
  weld_point "$size classic" $(weld classic)
  keys F1
  check_texts "$size zones" "Cold cracking" "Hot cracking" "Sigma phase" "Grain growth" "1-4: bring zone to front"
  # Four hatchings, each as its own character over a good part of the diagram, and each in the
  # legend under it.
  hatchings=$(screen | sed -n "2,$((rows * 4 / 5))p" | grep -o '[░▒·╱╲┼╳─]' | sort | uniq -c | awk '$1 >= 20' | wc -l)
  [ "$hatchings" -ge 4 ] || { fail "$size zones: $hatchings hatchings told apart"; screen | sed 's/^/    | /'; }
  legend=$(screen | grep -n "Cold cracking" | cut -d: -f1)
  for glyph in ╱ ░ · ╳; do
    screen | sed -n "$((legend - 1)),${legend}p" | grep -q "$glyph" || fail "$size zones: no $glyph sample in the legend"
  done
  frame_rows "$size zones"
  # shellcheck disable=SC2046
  weld_point "$size zones" $(weld classic)
  keys Escape
  keys Enter
  check_texts "$size DeLong" "DeLong diagram" "F10: print   Esc: back to the Schaeffler diagram" "$joint" "Austenite + ferrite"
  reads_down "$size DeLong" "Ni-eq = Ni+30C+30N+0.5Mn" 0 4
  reads_down "$size DeLong" "Ferrite number FN" $((width - 4)) $((width - 1))
  frame_rows "$size DeLong"
  no_blocks "$size DeLong"
  screen | grep -q '⣿' && { fail "$size DeLong: iso-lines run together"; screen | sed 's/^/    | /'; }
  # shellcheck disable=SC2046
  weld_point "$size DeLong" $(weld deLong)
  keys Escape
  keys F8
  check_texts "$size WRC-1992" "WRC-1992 diagram" "F10: print   Esc: back to the Schaeffler diagram" "$joint" \
    "Cr-eq = Cr+Mo+0.7Nb"
  reads_down "$size WRC-1992" "Ni-eq = Ni+35C+20N+0.25Cu" 0 4
  frame_rows "$size WRC-1992"
  no_blocks "$size WRC-1992"
  # shellcheck disable=SC2046
  weld_point "$size WRC-1992" $(weld wrc)
  keys Escape
  keys Escape
  stop
  sleep 0.2
done

finish "diagrams as text"
