#!/usr/bin/env bash
# dilumix in a window smaller than 80 x 25 (tmux): the message, the wait, going on once the
# window is large enough, Esc while waiting, keys dropped while a running screen is too small.
# Usage: terminal_size_e2e.sh DILUMIX DATA_DIR
set -u
dilumix=$(realpath "$1")
data=$(realpath "$2")
socket="dlx_size_$$"
work=$(mktemp -d)
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
tm -f /dev/null new-session -d -s keeper "sleep 100000"

start() {  # start NAME COLUMNS LINES FOLDER COMMAND...: its exit code lands in FOLDER/rc
  local name=$1 cols=$2 rows=$3 folder=$4
  shift 4
  rm -f "$folder/rc"
  tm -f /dev/null new-session -d -s "$name" -x "$cols" -y "$rows" \
    "cd '$folder' && TERM=tmux-256color $*; echo \$? > '$folder/rc'; sleep 600"
}
screen() { tm capture-pane -t "$1" -p; }
# The pane's lines joined by single spaces: the message is broken at spaces to fit the window.
joined() { screen "$1" | tr '\n' ' ' | tr -s ' '; }
wait_for() {  # wait_for NAME TEXT: up to 5 s
  for _ in $(seq 50); do
    joined "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check_shows() {  # check_shows WHAT NAME TEXT
  wait_for "$2" "$3" || { fail "$1: no '$3' on the screen"; screen "$2" | sed 's/^/    | /'; }
}
check_rc() {  # check_rc WHAT FOLDER EXPECTED
  local rc=none
  for _ in $(seq 50); do
    [ -s "$2/rc" ] && { rc=$(cat "$2/rc"); break; }
    sleep 0.1
  done
  [ "$rc" = "$3" ] || fail "$1: exit code $rc, expected $3"
}
folder() {
  local f="$work/$1"
  mkdir -p "$f"
  cp "$data/ENGLISH.TXT" "$f/"
  : >"$f/BASEMAT.DB"
  : >"$f/FILLER.DB"
  printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$f/DILUMIX.DFT"
  echo "$f"
}
# The splash screen drawn in characters: its dark yellow background (256-colour entry 142).
wait_splash() {
  for _ in $(seq 50); do
    tm capture-pane -t "$1" -p -e | grep -q '48;5;142m' && return 0
    sleep 0.1
  done
  return 1
}

message="Dilumix needs a window of at least 80 x 25 characters"

# --- 80 x 24: the message, a wait, then the splash and the main form once it is 80 x 25 ---
f=$(folder grow)
start grow 80 24 "$f" "$dilumix"
check_shows grow grow "$message"
check_shows grow grow "this one is 80 x 24. Enlarge the window, or press Esc to leave."
sleep 0.5
[ -s "$f/rc" ] && fail "grow: ended while waiting"
wait_splash grow && fail "grow: the splash came in a window of 80 x 24"
tm resize-window -t grow -x 80 -y 25
wait_splash grow || { fail "grow: no splash after the resize"; screen grow | sed 's/^/    | /'; }
tm send-keys -t grow Space
check_shows grow grow "Ver 2.3.1"
tm send-keys -t grow Escape
sleep 0.2
tm send-keys -t grow Y
check_rc grow "$f" 0
tm kill-session -t grow

# --- the message follows the size; the start-up lines are there again after it ---
f=$(folder wide)
start wide 79 40 "$f" "$dilumix"
check_shows wide wide "this one is 79 x 40"
tm resize-window -t wide -x 60 -y 40
check_shows wide wide "this one is 60 x 40"
tm resize-window -t wide -x 120 -y 40
wait_splash wide || fail "wide: no splash after the resize"
tm send-keys -t wide Space
check_shows wide wide "Ver 2.3.1"
tm send-keys -t wide Escape
sleep 0.2
tm send-keys -t wide Y
check_rc wide "$f" 0
check_shows wide wide "Initializing: done."
joined wide | grep -qF "$message" && fail "wide: the message stayed on the terminal"
tm kill-session -t wide

# --- Esc while waiting: the 40-column refusal, exit code 1; Ctrl-C is Ctrl-Break ---
f=$(folder esc)
start esc 80 24 "$f" "$dilumix"
check_shows esc esc "$message"
tm send-keys -t esc Escape
check_rc esc "$f" 1
check_shows esc esc "Dilumix needs an 80-column text mode"
screen esc | grep -A1 -F "language: English" | grep -qF "80-column" || fail "esc: slot 177 does not follow slot 188"
tm kill-session -t esc

f=$(folder break)
start break 100 20 "$f" "$dilumix"
check_shows break break "$message"
tm send-keys -t break C-c
check_rc break "$f" 255
check_shows break break "^C"
tm kill-session -t break

# --- end of input while waiting ends the run as Esc does ---
f=$(folder ended)
start ended 80 24 "$f" "$dilumix" "</dev/null"
check_rc ended "$f" 1
tm kill-session -t ended

# --- too small in the middle of the run: keys are dropped, the screen comes back whole ---
f=$(folder shrink)
start shrink 100 30 "$f" "$dilumix"
wait_splash shrink || fail "shrink: no splash"
tm send-keys -t shrink Space
check_shows shrink shrink "Ver 2.3.1"
tm resize-window -t shrink -x 70 -y 30
check_shows shrink shrink "this one is 70 x 30. Enlarge the window to go on."
tm send-keys -t shrink Escape
sleep 0.2
tm send-keys -t shrink Y
sleep 0.5
[ -s "$f/rc" ] && fail "shrink: keys typed in a window too small took effect"
tm resize-window -t shrink -x 100 -y 30
check_shows shrink shrink "Ver 2.3.1"
joined shrink | grep -qF "$message" && fail "shrink: the message stayed after the resize"
tm send-keys -t shrink Escape
sleep 0.2
tm send-keys -t shrink Y
check_rc shrink "$f" 0
tm kill-session -t shrink

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
