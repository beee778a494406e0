#!/usr/bin/env bash
# dilumix in a window smaller than 80 x 25 (tmux): the message, the wait, going on once the
# window is large enough, Esc while waiting, keys dropped while a running screen is too small
# but Esc and Ctrl-C working there as before the first screen.
# Usage: terminal_size_e2e.sh DILUMIX DATA_DIR
set -u
dilumix=$(realpath "$1")
data=$(realpath "$2")
. "$(dirname "$0")/../testing/tmux_session.sh" size

# The pane's lines joined by single spaces: the message is broken at spaces to fit the window.
joined() { screen "$1" | tr '\n' ' ' | tr -s ' '; }
check_joined() {  # check_joined WHAT NAME TEXT: TEXT within 5 s, wherever the lines break
  for _ in $(seq 50); do
    joined "$2" | grep -qF -- "$3" && return 0
    sleep 0.1
  done
  fail "$1: no '$3' on the screen"
  screen "$2" | sed 's/^/    | /'
}

message="Dilumix needs a window of at least 80 x 25 characters"

# --- 80 x 24: the message, a wait, then the splash and the main form once it is 80 x 25 ---
f=$(folder grow)
start grow 80 24 "$f" "$dilumix"
check_joined grow grow "$message"
check_joined grow grow "this one is 80 x 24. Enlarge the window to go on, press Esc to leave or Ctrl-C to break off."
sleep 0.5
[ -s "$f/rc" ] && fail "grow: ended while waiting"
wait_splash grow && fail "grow: the splash came in a window of 80 x 24"
tm resize-window -t grow -x 80 -y 25
wait_splash grow || { fail "grow: no splash after the resize"; screen grow | sed 's/^/    | /'; }
tm send-keys -t grow Space
check_joined grow grow "Ver 2.3.1"
tm send-keys -t grow Escape
sleep 0.2
tm send-keys -t grow Y
check_rc grow "$f" 0
tm kill-session -t grow

# --- the message follows the size; the start-up lines are there again after it ---
f=$(folder wide)
start wide 79 40 "$f" "$dilumix"
check_joined wide wide "this one is 79 x 40"
tm resize-window -t wide -x 60 -y 40
check_joined wide wide "this one is 60 x 40"
tm resize-window -t wide -x 120 -y 40
wait_splash wide || fail "wide: no splash after the resize"
tm send-keys -t wide Space
check_joined wide wide "Ver 2.3.1"
tm send-keys -t wide Escape
sleep 0.2
tm send-keys -t wide Y
check_rc wide "$f" 0
check_joined wide wide "Initializing: done."
joined wide | grep -qF "$message" && fail "wide: the message stayed on the terminal"
tm kill-session -t wide

# --- Esc while waiting: the 40-column refusal, exit code 1; Ctrl-C is Ctrl-Break ---
f=$(folder esc)
start esc 80 24 "$f" "$dilumix"
check_joined esc esc "$message"
tm send-keys -t esc Escape
check_rc esc "$f" 1
# What a window needs, instead of the PC's MODE command, after the start-up lines.
check_joined esc esc "this one is 80 x 24. Make it larger (drag its edge, choose a smaller font, or in tmux: tmux resize-window -x 80 -y 25) and start Dilumix again."
screen esc | grep -A1 -F "language: English" | grep -qF "Dilumix needs a window" || fail "esc: the line does not follow slot 188"
joined esc | grep -qF "MODE CO80" && fail "esc: the advice for the PC's MODE command"
tm kill-session -t esc

f=$(folder break)
start break 100 20 "$f" "$dilumix"
check_joined break break "$message"
tm send-keys -t break C-c
check_rc break "$f" 255
check_joined break break "^C"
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
check_joined shrink shrink "Ver 2.3.1"
tm resize-window -t shrink -x 70 -y 30
check_joined shrink shrink "this one is 70 x 30. Enlarge the window to go on, press Esc to leave or Ctrl-C to break off."
tm send-keys -t shrink F1 Y
sleep 0.5
[ -s "$f/rc" ] && fail "shrink: keys typed in a window too small took effect"
tm resize-window -t shrink -x 100 -y 30
check_joined shrink shrink "Ver 2.3.1"
joined shrink | grep -qF "$message" && fail "shrink: the message stayed after the resize"
tm send-keys -t shrink Escape
sleep 0.2
tm send-keys -t shrink Y
check_rc shrink "$f" 0
tm kill-session -t shrink

# --- Esc on the message in a running screen leaves, the joint kept, as before the first ---
f=$(folder leave)
start leave 100 30 "$f" "$dilumix"
wait_splash leave || fail "leave: no splash"
tm send-keys -t leave Space
check_joined leave leave "Ver 2.3.1"
tm send-keys -t leave Down Down Down BSpace BSpace BSpace BSpace BSpace 40 Enter
sleep 0.3
tm resize-window -t leave -x 70 -y 30
check_joined leave leave "this one is 70 x 30."
tm send-keys -t leave Escape
check_rc leave "$f" 1
check_joined leave leave "dilumix: Dilumix needs a window of at least 80 x 25"
check_joined leave leave "and start Dilumix again."
grep -q "0.400" "$f/DILUMIX.DFT" || fail "leave: the joint was not kept: $(cat -A "$f/DILUMIX.DFT")"
tm kill-session -t leave

finish "window sizes"
