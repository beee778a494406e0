# What the end-to-end scripts that drive programs in a real terminal (tmux) share. Sourced:
#   . "$(dirname "$0")/../testing/tmux_session.sh" NAME
# gives a tmux server of the script's own, a scratch folder $work, both gone at the end (with
# whatever the script adds to $at_exit), and failures counted by `fail`; `finish` reports them
# and ends the script with their exit code. Sessions are named; scripts that run one session
# at a time call it `run`, the default.

tmux_socket="dlx_$1_$$"
work=$(mktemp -d)
failures=0
at_exit=""
trap 'eval "$at_exit"; tmux -L "$tmux_socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

tm() { tmux -L "$tmux_socket" "$@"; }
# The server, started by the first session: its sessions get the environment the script has
# then, not the one it exports later. One session lives for the whole run, so that stopping a
# test's session never takes the server down while the next one is being started.
server() { tm has-session -t keeper 2>/dev/null || tm -f /dev/null new-session -d -s keeper "sleep 100000"; }

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# start NAME COLUMNS LINES FOLDER COMMAND...: runs COMMAND in FOLDER in a pane of that size;
# its exit code lands in FOLDER/rc.
start() {
  local name=$1 cols=$2 rows=$3 folder=$4
  shift 4
  rm -f "$folder/rc"
  server
  tm -f /dev/null new-session -d -s "$name" -x "$cols" -y "$rows" \
    "cd '$folder' && TERM=tmux-256color $*; echo \$? > '$folder/rc'; sleep 600"
}
stop() { tm kill-session -t "${1:-run}" 2>/dev/null; }

screen() { tm capture-pane -t "${1:-run}" -p; }
keys() {  # keys KEY...: sent to `run`, with time for the screen to follow
  tm send-keys -t run "$@"
  sleep 0.3
}

# shows NAME TEXT [TENTHS]: whether TEXT shows in the pane within TENTHS of a second (50).
shows() {
  for _ in $(seq "${3:-50}"); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# check_shows WHAT NAME TEXT: a failure, with the screen, unless TEXT shows within 5 s.
check_shows() {
  shows "$2" "$3" || { fail "$1: no '$3' on the screen"; screen "$2" | sed 's/^/    | /'; }
}
# wait_for TEXT [NAME]: up to 8 s for TEXT; a failure, with the screen, when it does not come.
wait_for() {
  shows "${2:-run}" "$1" 80 && return 0
  fail "no '$1' on the screen"
  screen "${2:-run}" | sed 's/^/    | /'
  return 1
}

# wait_rc FOLDER: the exit code that lands in FOLDER/rc within 5 s, or "none".
wait_rc() {
  for _ in $(seq 50); do
    [ -s "$1/rc" ] && { cat "$1/rc"; return 0; }
    sleep 0.1
  done
  echo "none"
}
check_rc() {  # check_rc WHAT FOLDER EXPECTED
  local rc
  rc=$(wait_rc "$2")
  [ "$rc" = "$3" ] || fail "$1: exit code $rc, expected $3"
}

# wait_splash NAME: up to 5 s for the splash screen, drawn in characters: black shapes (cells
# with the 256-colour entry 16 behind) on its dark yellow background (EGA colour 6, entry 142).
wait_splash() {
  for _ in $(seq 50); do
    local shot
    shot=$(tm capture-pane -t "$1" -p -e)
    grep -q '48;5;142m' <<<"$shot" && grep -q '48;5;16m' <<<"$shot" && return 0
    sleep 0.1
  done
  return 1
}

# main_form [NAME]: past a splash screen to the main form within 5 s (F4 does nothing there).
main_form() {
  for _ in $(seq 50); do
    screen "${1:-run}" | grep -qF "Ver 2.3.1" && return 0
    tm send-keys -t "${1:-run}" F4
    sleep 0.1
  done
  fail "the main form did not come"
  return 1
}

# folder NAME (after data=DATA_DIR): a working folder in $work with the shipped English text,
# empty databases and a configuration; its path.
folder() {
  local f="$work/$1"
  mkdir -p "$f"
  cp "$data/ENGLISH.TXT" "$f/"
  : >"$f/BASEMAT.DB"
  : >"$f/FILLER.DB"
  printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$f/DILUMIX.DFT"
  echo "$f"
}

# finish WHAT: the count of failures, and the script's exit code from it.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: all passed"
  exit 0
}
