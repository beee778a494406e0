#!/usr/bin/env bash
# The window display under Xvfb, as a user meets it: dilumix started with DILUMIX_DISPLAY=window
# on the shipped data, keys sent with xdotool, and a screenshot after each one compared pixel
# for pixel with what the emulated PC itself shows there (dlx_window_reference): the splash,
# the main form, typing, the result screen, the notes screen, each diagram screen. Closing the
# window on the main form asks the leaving question; on the result screen it ends as SIGHUP
# does. Without a display: the terminal display with one line, or exit 1 where there is no
# terminal.
# Usage: window_e2e.sh DILUMIX REFERENCE CLOSE_REQUEST SHOT_COMPARE DLX_IMP DATA_DIR
set -u
dilumix=$(realpath "$1")
reference=$(realpath "$2")
close_request=$(realpath "$3")
shot_compare=$(realpath "$4")
imp=$(realpath "$5")
data=$(realpath "$6")
work=$(mktemp -d)
failures=0
xvfb_pid=""
program_pid=""
socket="dlx_window_e2e_$$"
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

folder() {  # folder NAME: a working folder with the shipped text and databases
  local f="$work/$1"
  mkdir -p "$f"
  cp "$data/ENGLISH.TXT" "$f/"
  (cd "$f" && "$imp" "$data/BASEMAT.ASC" BASEMAT.DB >/dev/null && "$imp" "$data/FILLER.ASC" FILLER.DB >/dev/null)
  printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$f/DILUMIX.DFT"
  echo "$f"
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# start FOLDER: dilumix in a window at scale 2; sets program_pid and window.
start() {
  (cd "$1" && exec env DILUMIX_DISPLAY=window DILUMIX_SCALE=2 "$dilumix" >"$1/out" 2>&1) &
  program_pid=$!
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --class dilumix 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { fail "no window came: $(cat "$1/out")"; return 1; }
  # No window manager: the keyboard goes where the pointer is.
  xdotool mousemove --window "$window" 320 240
}

# wait_end: up to 5 s for the program to end; its exit code in rc ("running" if it did not).
wait_end() {
  rc=running
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && return
  wait "$program_pid" 2>/dev/null
  rc=$?
  program_pid=""
}

# shows WHAT N: up to 5 s for the window to show the reference picture after step N.
shows() {
  local shot="$work/shot.ppm" result=""
  for _ in $(seq 25); do
    import -window "$window" -depth 8 "ppm:$shot" 2>/dev/null &&
      result=$("$shot_compare" "$shot" "$work/ref/after-$2-"*.ppm) && return 0
    sleep 0.2
  done
  fail "$1 (step $2): the window does not show the emulated PC's picture: $result"
  cp "$shot" "${DLX_WINDOW_E2E_KEEP:-/dev/null}" 2>/dev/null
  return 1
}

# send STEP: a key by xdotool's name, or t:TEXT typed.
send() {
  case "$1" in
    t:*) xdotool type --delay 30 "${1#t:}" ;;
    *) xdotool key "$1" ;;
  esac
}

# --- a session: each step's picture, then closing on the main form ---
names=(splash "main form" "a name typed" "base material A found" "a name typed" "base material B found"
       "a name typed" "filler metal found" "result screen" "notes screen" "result screen after the notes"
       "Schaeffler diagram" "WRC-1992 diagram"
       "Schaeffler diagram again" "DeLong diagram" "Schaeffler diagram again" "zone view"
       "Schaeffler diagram again" "result screen again" "main form again" "leaving question")
steps=(space t:1.4301 Return t:s235jr Return t:er309l Return F1 F4 Escape F1 F8 Escape Return Escape F1 Escape Escape
       Escape Escape)
ref=$(folder ref)
mkdir -p "$work/ref"
(cd "$ref" && "$reference" "$work/ref" "${steps[@]}" 2>"$work/ref.log") ||
  fail "the reference pictures could not be written: $(cat "$work/ref.log")"

live=$(folder live)
if start "$live"; then
  shows "${names[0]}" 0
  last=$((${#steps[@]} - 1))
  for i in $(seq 0 $((last - 1))); do
    send "${steps[$i]}"
    shows "${names[$((i + 1))]}" $((i + 1))
  done
  # Full screen and back, with either key: the same picture again, also without a window
  # manager, which leaves the window as it was.
  send F11
  # Made full screen by the program itself, where no window manager does it.
  sleep 0.5
  size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = 1600x1200 ] || fail "F11: the window is $size, not the screen's 1600x1200"
  send F11
  shows "F11 twice" "$last"
  send alt+Return
  send alt+Return
  shows "Alt-Enter twice" "$last"
  # The last step, Esc on the main form, is what closing the window does there.
  "$close_request" "$window" || fail "close request not sent"
  shows "closing the window on the main form: ${names[$((last + 1))]}" $((last + 1))
  xdotool key y
  wait_end
  [ "$rc" = 0 ] || fail "leaving after closing: exit code $rc, expected 0: $(cat "$live/out")"
  grep -q "^1.4301"$'\r'"$" "$live/DILUMIX.DFT" || fail "leaving after closing: the joint was not kept"
fi

# --- closed on another screen: ended as by SIGHUP, the configuration written ---
f=$(folder hup)
if start "$f"; then
  shows "splash" 0
  for i in 0 1 2 3 4 5 6 7; do
    send "${steps[$i]}"
    [ "$i" -lt 7 ] && sleep 0.3
  done
  shows "result screen" 8
  "$close_request" "$window" || fail "close request not sent"
  wait_end
  [ "$rc" = 129 ] || fail "closed on the result screen: exit code $rc, expected 129 (SIGHUP)"
  grep -q "^ER309L"$'\r'"$" "$f/DILUMIX.DFT" || fail "closed on the result screen: the joint was not kept"
fi

# --- no display: one line, then the terminal display; without a terminal exit code 1 ---
f=$(folder nodisplay)
for display in "" ":65000"; do
  out=$(cd "$f" && env -u WAYLAND_DISPLAY DISPLAY="$display" DILUMIX_DISPLAY=window "$dilumix" 2>&1 </dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "display '$display' and no terminal: exit code $rc, expected 1"
  [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] && grep -q "^dilumix: no window: .*no terminal" <<<"$out" ||
    fail "display '$display' and no terminal: not one line: $out"
done
tmux -L "$socket" -f /dev/null new-session -d -s fallback -x 100 -y 30 \
  "cd '$f' && env -u DISPLAY -u WAYLAND_DISPLAY TERM=tmux-256color DILUMIX_DISPLAY=window '$dilumix' 2>'$f/err'; echo \$? >'$f/rc'; sleep 600"
seen=""
for _ in $(seq 50); do
  # The splash, drawn in characters on the terminal, then a key for the main form.
  tmux -L "$socket" send-keys -t fallback F4
  tmux -L "$socket" capture-pane -t fallback -p | grep -qF "Ver 2.3.1" && { seen=yes; break; }
  sleep 0.1
done
[ -n "$seen" ] || fail "no display: the terminal did not show the main form: $(tmux -L "$socket" capture-pane -t fallback -p)"
tmux -L "$socket" send-keys -t fallback Escape
sleep 0.3
tmux -L "$socket" send-keys -t fallback Y
for _ in $(seq 50); do [ -s "$f/rc" ] && break; sleep 0.1; done
[ "$(cat "$f/rc" 2>/dev/null)" = 0 ] || fail "no display: exit code $(cat "$f/rc" 2>/dev/null) on the terminal, expected 0"
[ "$(wc -l <"$f/err")" = 1 ] && grep -q "^dilumix: no window: .*the terminal shows the program instead" "$f/err" ||
  fail "no display: not the one line: $(cat "$f/err")"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
