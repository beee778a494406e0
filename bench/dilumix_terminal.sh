#!/usr/bin/env bash
# The terminal side of dilumix, measured on a real terminal (tmux):
#  1. start-up: dilumix with two databases of 800 materials from exec to its first full
#     screen, beside a minimal ncurses program that fills one screen (median of the runs,
#     ratio; target: within 3 times);
#  2. bytes sent to the terminal for one keystroke in a field beside the bytes of screen
#     memory that keystroke changes (target: within 2 times);
#  3. what asking the terminal about its pictures adds to start-up, on a pseudo-terminal
#     (dlx_scripted_terminal): keys from a pipe, so nothing is asked, against all answered at
#     once as plain xterm does and against only the device attributes answered, block
#     characters in all three (target: at most 2 ms more; tmux, above, answers at once too);
#  4. the bytes of the classic diagram in block characters with its texts as characters,
#     beside the same picture without them, at 80 x 25 and 200 x 60 (target: within 1.2 times).
# usage: bench/dilumix_terminal.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${1:-20}
build=${DLX_BENCH_BUILD:-$root/build-bench-terminal}
dir=$(mktemp -d)
socket="dlx_bench_$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDLX_BUILD_BENCH=ON >/dev/null
ninja -C "$build" dilumix dlx_key_probe dlx_minimal_curses dlx_chunk_times dlx_scripted_terminal \
  dlx_picture_bench >/dev/null

cd "$dir"
cp "$root/data/ENGLISH.TXT" .
cp "$root/data/DILUMIX.DFT" .
# 800 records of 76 bytes each, in name order: the name MATnnn (length byte, 15 characters),
# ten zero contents.
for db in BASEMAT.DB FILLER.DB; do
  for i in $(seq -w 1 800); do
    printf '\006MAT%s' "$i"
    head -c 69 /dev/zero
  done >"$db"
done
[ "$(stat -c %s BASEMAT.DB)" = $((800 * 76)) ] || { echo "bad database fixture" >&2; exit 1; }

tm() { tmux -L "$socket" "$@"; }

ms() { awk -v ns="$1" 'BEGIN { printf "%.2f ms", ns / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Exec to the first full screen, as tmux takes it in: the pane's shell notes the time and
# execs the program, tmux hands the pane's output to chunk_times as it reads it, and the
# full screen is done with the last output before the program waits for a key (half a second
# without output). Nothing polls the pane meanwhile, so the measuring adds nothing to the
# time. Then the pane must show the program's screen (for dilumix: anything but its start-up
# lines, which the full screen covers), and keys end the program (for dilumix: past a splash
# screen with F4, which the main form ignores, then Esc and the yes answer).
on_full_screen() {  # on_full_screen TEXT: the pane shows TEXT, or with "-" a full screen
  local pane
  pane=$(tm capture-pane -t first -p 2>/dev/null) || return 1
  if [ "$1" = - ]; then
    grep -q '[^ ]' <<<"$pane" && ! grep -qF "Initializing" <<<"$pane"
  else
    grep -qF -- "$1" <<<"$pane"
  fi
}
median_to_screen_ns() {  # median_to_screen_ns TEXT_ON_FIRST_SCREEN QUIT_KEYS COMMAND...
  local text=$1 quit=$2
  shift 2
  rm -f times
  for _ in $(seq "$runs"); do
    rm -f start chunks
    tm new-session -d -s first -x 100 -y 30 \
      "cd '$dir'; TERM=tmux-256color exec bash -c 'tmux -L $socket wait-for go; echo \${EPOCHREALTIME/[.,]/} >start; exec \"\$@\"' first $*"
    tm pipe-pane -t first -o "'$build/bench/dlx_chunk_times' '$dir/chunks'"
    tm wait-for -S go
    local lines=0 before=-1
    until [ -s start ] && [ "$lines" -gt 0 ] && [ "$lines" = "$before" ]; do
      before=$lines
      sleep 0.5
      lines=$(wc -l 2>/dev/null <chunks || echo 0)
    done
    on_full_screen "$text" || { echo "no full screen from $*" >&2; exit 1; }
    echo $(($(tail -n 1 chunks | cut -d' ' -f1) - $(cat start) * 1000)) >>times
    for key in $quit; do tm send-keys -t first "$key"; sleep 0.05; done
    tm kill-session -t first 2>/dev/null || true
  done
  sort -n times | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

tm -f /dev/null new-session -d -s keeper "sleep 100000"
minimal=$(median_to_screen_ns "................" "q" "$build/bench/dlx_minimal_curses" --wait)
startup=$(median_to_screen_ns - "F4 F4 Escape Y" "$build/program/dilumix")
echo "minimal ncurses program, exec to its first screen:        $(ms "$minimal")"
echo "dilumix with 2 x 800 materials, exec to its first screen: $(ms "$startup")  ratio $(ratio "$startup" "$minimal")"

: >sent
tm -f /dev/null new-session -d -s field -x 100 -y 30 "cd '$dir'; TERM=tmux-256color '$build/program/dlx_key_probe' --field; sleep 60"
tm pipe-pane -t field -o "cat >>'$dir/sent'"
until tm capture-pane -t field -p | grep -qF "Name:  1.4301"; do sleep 0.1; done
sleep 0.3
# A changed cell written alone needs its colours and its character: 22 bytes on this terminal
# (ESC[38;5;19m ESC[48;5;248m and the character), so both yardsticks are shown.
keystroke() {  # keystroke NAME KEYS CHANGED_CELLS
  local before after sent
  before=$(stat -c %s sent)
  tm send-keys -t field "$2"
  sleep 0.3
  after=$(stat -c %s sent)
  sent=$((after - before))
  echo "$1: $sent bytes sent; $3 cell(s) changed ($3 byte(s) of screen memory, ratio $(ratio "$sent" "$3");" \
       "$((22 * $3)) bytes to write them alone, ratio $(ratio "$sent" "$((22 * $3))"))"
}
keystroke "a character appended" A 1        # the blank behind the text becomes A
keystroke "a character deleted" BSpace 1     # and back to a blank
tm send-keys -t field Home
sleep 0.3
keystroke "a character inserted at the start" B 7  # B and the six characters moved right
tm send-keys -t field Enter
tm kill-server 2>/dev/null || true

# The pseudo-terminal's time to the first full screen: its last output before it went quiet.
median_pty_us() {  # median_pty_us ANSWERS
  for _ in $(seq "$runs"); do
    "$build/program/dlx_scripted_terminal" "$1" 100x30 "$dir" "$build/program/dilumix" | awk '$1 == "first-screen-us" { print $2 }'
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
us() { awk -v us="$1" 'BEGIN { printf "%.2f ms", us / 1e3 }'; }
not_asked=$(median_pty_us pipe)
answered=$(median_pty_us xterm)
attributes=$(median_pty_us attributes)
echo "pseudo-terminal, exec to the first full screen: not asked $(us "$not_asked"); all answered at once" \
     "$(us "$answered") (+$(us $((answered - not_asked)))); device attributes only $(us "$attributes")" \
     "(+$(us $((attributes - not_asked))))"

"$build/bench/dlx_picture_bench" --benchmark_filter='encode/classic/symbols' --benchmark_min_time=0.05 \
  --benchmark_format=json 2>/dev/null |
  awk -F'[:,]' '/"name"/ { name = $2 } /"bytes"/ { with = $2 } /"bytes_without_texts"/ {
    gsub(/[" ]/, "", name); printf "%s: %d bytes with the texts as characters, %d without, ratio %.2f\n", name, with, $2, with / $2 }'
