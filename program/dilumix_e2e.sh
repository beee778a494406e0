#!/usr/bin/env bash
# dilumix and the key probe on a real terminal (tmux): the usage screen, exit codes, the
# configuration dialogs, the 40-column refusal, Ctrl-Break, signals, keys and colours.
# Usage: dilumix_e2e.sh DILUMIX KEY_PROBE DATA_DIR
set -u
dilumix=$(realpath "$1")
probe=$(realpath "$2")
data=$(realpath "$3")
. "$(dirname "$0")/../testing/tmux_session.sh" e2e
# Each test's own folder is the working folder, with or without DILUMIX.DFT.
export DILUMIX_HOME=.

# The program started by the pane's shell.
program_pid() { cat "/proc/$(tm display -p -t "$1" '#{pane_pid}')/task/"*/children 2>/dev/null | tr ' ' '\n' | head -1; }

past_splash() {  # past_splash NAME: a key on the splash screen
  wait_splash "$1" || { fail "$1: no splash screen"; screen "$1" | sed 's/^/    | /'; }
  tm send-keys -t "$1" Space
}

leave() {  # leave NAME: past the splash screen, then answer the main form's leaving question with yes
  past_splash "$1"
  check_shows "$1" "$1" "Ver 2.3.1"
  tm send-keys -t "$1" Escape
  sleep 0.2
  tm send-keys -t "$1" Y
}

# --- usage screen and a normal start ---
f=$(folder usage)
start usage 80 25 "$f" "$dilumix" cga
check_shows usage usage "usage: dilumix [option]"
check_shows usage usage "    LOW:     Select the lowest resolution for your display"
check_rc usage "$f" 0
stop usage

f=$(folder normal)
# What killed rewrites left: removed once the files are taken again; other names stay.
for n in BASEMAT.DB.dlxtmp-Zq81xX FILLER.DB.dlxtmp-a0B1c2 DILUMIX.DFT.dlxtmp-Zq81xX BASEMAT.DB.backup; do echo x >"$f/$n"; done
start normal 100 30 "$f" "$dilumix" AHERC
leave normal
check_rc normal "$f" 0
left=$(ls "$f" | grep -E '[.](DB|DFT)[.]' | tr '\n' ' ')
[ "$left" = "BASEMAT.DB.backup " ] || fail "normal: stale temporaries left: $left"
# The start-up lines stand on the terminal again once the full screen has gone.
check_shows normal normal "Initializing: done."
check_shows normal normal "Dilumix 2.3.1 - language: English"
stop normal

# --- the splash screen after the tables: the main form only after a key; Esc ends at once ---
f=$(folder splash)
start splash 100 30 "$f" "$dilumix"
wait_splash splash || fail "splash: no splash screen"
sleep 0.3
screen splash | grep -qF "Ver 2.3.1" && fail "splash: the main form came without a key"
# tmux takes an APC for the pane's title: the kitty query is not sent through it.
title=$(tm display -p -t splash '#{pane_title}')
case $title in *Gi=*) fail "splash: the pane's title is a query: $title" ;; esac
tm send-keys -t splash Space
check_shows splash splash "Ver 2.3.1"
tm send-keys -t splash Escape
sleep 0.2
tm send-keys -t splash Y
check_rc splash "$f" 0
stop splash

f=$(folder splashesc)
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.400\r\n0.200\r\n' >"$f/DILUMIX.DFT"
cp "$f/DILUMIX.DFT" "$work/splashesc.dft"
start splashesc 100 30 "$f" "$dilumix" LOW
wait_splash splashesc || fail "splashesc: no splash screen in the LOW mode"
tm send-keys -t splashesc Escape
check_rc splashesc "$f" 0
cmp -s "$f/DILUMIX.DFT" "$work/splashesc.dft" || fail "splashesc: DILUMIX.DFT written after Esc on the splash"
check_shows splashesc splashesc "Initializing: done."
stop splashesc

# --- a missing database: declined ends with 1, accepted creates it ---
f=$(folder nodb)
rm "$f/FILLER.DB"
start nodb 100 30 "$f" "$dilumix"
check_shows nodb nodb "Database file FILLER.DB not found. Create a new empty file? (Y/N)"
tm send-keys -t nodb Down x n
check_rc nodb "$f" 1
[ -e "$f/FILLER.DB" ] && fail "nodb: FILLER.DB created after no"
stop nodb
start nodb 100 30 "$f" "$dilumix"
check_shows nodb nodb "Create a new empty file? (Y/N)"
tm send-keys -t nodb y
leave nodb
check_rc nodb "$f" 0
[ -e "$f/FILLER.DB" ] || fail "nodb: FILLER.DB not created after yes"
stop nodb

# --- a missing language file: asked for, retried, the new name kept ---
f=$(folder nolang)
printf '0   1   IBM Proprinter\r\nGONE.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' >"$f/DILUMIX.DFT"
start nolang 100 30 "$f" "$dilumix"
check_shows nolang nolang "Initializing: Error: no such Text-File."
tm send-keys -t nolang Enter
check_shows nolang nolang "Retry Initializing: Error: no such Text-File."
tm send-keys -t nolang "ENGLISH.TXT" Enter
leave nolang
check_rc nolang "$f" 0
check_shows nolang nolang "Retry Initializing: done."
grep -q "^ENGLISH.TXT" "$f/DILUMIX.DFT" || fail "nolang: the new name was not kept"
stop nolang

# --- control bytes of a language text reach the terminal as glyphs, never as controls ---
f=$(folder glyphs)
{
  printf '#(@)V2 test\r\n'
  for n in $(seq 311); do
    case $n in
      24) printf 'S024 BASE_DB_"BASEMAT.DB"\r\n' ;;
      25) printf 'S025 FILL_DB_"FILLER.DB"\r\n' ;;
      188) printf 'S188 LANGLINE"\033[2J\033]0;x\007\001 \204\231 end"\r\n' ;;
      *) printf 'S%03d TAG_____""\r\n' "$n" ;;
    esac
  done
} >"$f/ENGLISH.TXT"
start glyphs 100 30 "$f" "$dilumix"
leave glyphs
check_rc glyphs "$f" 0
check_shows glyphs glyphs "Initializing: done."
check_shows glyphs glyphs "←[2J←]0;x•☺ äÖ end"
stop glyphs

# --- a terminal smaller than 80 x 25 left with Esc is the 40-column mode ---
f=$(folder narrow)
start narrow 79 25 "$f" "$dilumix"
check_shows narrow narrow "Dilumix needs a window of at least"
tm send-keys -t narrow Escape
check_shows narrow narrow "this one is 79 x 25. Mak"
check_rc narrow "$f" 1
screen narrow | grep -qF "MODE CO80" && fail "narrow: the advice for the PC's MODE command"
stop narrow

# --- missing configuration: the full dialog; arrows are no answer ---
f=$(folder dialog)
rm "$f/DILUMIX.DFT"
start dialog 100 40 "$f" "$dilumix"
check_shows dialog dialog "Please input filename for Text:"
tm send-keys -t dialog "ENGLISH.TXT" Enter
check_shows dialog dialog "Select Printer Type ?"
tm send-keys -t dialog Up F1 5 4
check_shows dialog dialog "Select Resolution (1. 100, 2. 150, 3. 300 [dots/inch]) ?"
tm send-keys -t dialog Down 3
leave dialog
check_rc dialog "$f" 0
printf '3   3   Canon  LBP-4 / LBP-8 III [ISO-Mode]\r\nENGLISH.TXT\r\n\r\n\r\n\r\n0.500\r\n0.300\r\n' | cmp -s - "$f/DILUMIX.DFT" ||
  fail "dialog: DILUMIX.DFT is not as chosen"
stop dialog

# --- Esc in the printer dialog: exit code 0 at once, nothing written ---
f=$(folder esc)
rm "$f/DILUMIX.DFT"
start esc 100 40 "$f" "$dilumix"
check_shows esc esc "Please input filename for Text:"
tm send-keys -t esc "X.TXT" Enter
check_shows esc esc "Select Printer Type ?"
tm send-keys -t esc Escape
check_shows esc esc "Select Printer Type ? Exit"
check_rc esc "$f" 0
[ -e "$f/DILUMIX.DFT" ] && fail "esc: DILUMIX.DFT was written"
stop esc

# --- Ctrl-Break at a key prompt and in a line being typed ---
f=$(folder break)
start break 100 40 "$f" "$dilumix" /P
check_shows break break "Select Printer Type ?"
tm send-keys -t break C-c
check_shows break break "Select Printer Type ? ^C"
check_rc break "$f" 255
stop break

f=$(folder breakline)
start breakline 100 40 "$f" "$dilumix" /l
check_shows breakline breakline "Please input filename for Text:"
tm send-keys -t breakline "abc"
check_shows breakline breakline "Please input filename for Text: abc"
tm send-keys -t breakline C-c
check_shows breakline breakline "Please input filename for Text: abc^C"
check_rc breakline "$f" 255
grep -q "ENGLISH.TXT" "$f/DILUMIX.DFT" || fail "breakline: DILUMIX.DFT changed"
stop breakline

# --- SIGTERM at a prompt: the program dies of the signal, the terminal restored ---
f=$(folder term)
start term 100 40 "$f" "$dilumix" /P
check_shows term term "Select Printer Type ?"
kill -TERM "$(program_pid term)"
check_rc term "$f" 143
stop term

f=$(folder hup)
start hup 100 40 "$f" "$dilumix" /L
check_shows hup hup "Please input filename for Text:"
kill -HUP "$(program_pid hup)"
check_rc hup "$f" 129
grep -q "ENGLISH.TXT" "$f/DILUMIX.DFT" || fail "hup: DILUMIX.DFT changed"
stop hup

# --- every signal that ends the program leaves the terminal as it found it: the requests to
# end in order, the faults from their handler; each dies of its signal (faults that a
# sanitizer build reports itself, SIGSEGV, SIGBUS and SIGFPE, are left out) ---
signals="TERM:15 HUP:1 QUIT:3 PIPE:13 USR1:10 ALRM:14 RTMIN:34 ILL:4 ABRT:6"
for entry in $signals; do
  name=sig${entry%%:*}
  f=$(folder "$name")
  tm -f /dev/null new-session -d -s "$name" -x 100 -y 30 \
    "cd '$f' && ulimit -c 0; stty -g >before; TERM=tmux-256color '$dilumix'; rc=\$?; stty -g >after; echo \$rc >rc; sleep 600"
done
for entry in $signals; do
  sig=${entry%%:*} number=${entry##*:}
  name=sig$sig f=$work/sig$sig
  past_splash "$name"
  check_shows "$name" "$name" "Ver 2.3.1"
  kill -"$sig" "$(program_pid "$name")"
  check_rc "$name" "$f" $((128 + number))
  cmp -s "$f/before" "$f/after" || fail "$name: terminal modes $(cat "$f/before") became $(cat "$f/after")"
  [ "$(tm display -p -t "$name" '#{alternate_on}')" = 0 ] || fail "$name: the alternate screen is still on"
  stop "$name"
done

# --- stdin that ends: a clear exit, not a wait ---
f=$(folder eof)
rm "$f/DILUMIX.DFT"
(cd "$f" && timeout 5 "$dilumix" </dev/null >/dev/null 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "eof: exit code $rc, expected 1"

# --- piped input: key sequences are no answers, a lone Esc is Esc, Ctrl-C is Ctrl-Break ---
f=$(folder piped)
rm "$f/DILUMIX.DFT"
(cd "$f" && printf 'E.TXT\n\033[A\033OP3\033[6~2' | timeout 5 "$dilumix" >out 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "piped: exit code $rc, expected 1 (input ends at the language prompt)"
grep -q "^2   2   HP LaserJet" "$f/DILUMIX.DFT" || fail "piped: printer choice not as typed"
rm "$f/DILUMIX.DFT"
(cd "$f" && printf 'E.TXT\n\033' | timeout 5 "$dilumix" >out 2>&1)
rc=$?
[ "$rc" = 0 ] && tail -c 5 "$f/out" | grep -q "Exit" || fail "piped: a lone Esc did not end the dialog ($rc)"
(cd "$f" && printf 'E.TXT\n\003' | timeout 5 "$dilumix" >out 2>&1)
rc=$?
[ "$rc" = 255 ] && grep -q '? \^C$' "$f/out" || fail "piped: Ctrl-C did not end with 255 ($rc)"

# --- keys of the table arrive in the PC's form, as KeyCode values ---
f=$(folder keys)
start keys 100 30 "$f" "$probe"
check_shows keys keys "key probe mode 03"
[ "$(tm display -p -t keys '#{cursor_flag}')" = "0" ] || fail "keys: the hidden cursor shape shows a cursor"
tm send-keys -t keys F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Up Down Left Right Home End PPage NPage DC BSpace Tab BTab Enter Escape
tm send-keys -t keys C-a C-b C-d C-e C-f C-g C-h C-j C-k C-l C-q C-r C-s C-u C-x C-z M-] M-x
tm send-keys -t keys -l 'aä~åÄÅöÖ'
expected="keys: 01 02 06 07 0B 08 0D 0A 0B 0C 05 18 13 04 11 1A 12 03 7F 08 18 05 0D 1B 01 02 04 05 06 07 08 0A 0B 0C 11 12 13 1B 18 1A 1B 00 61 84 7E 86 8E 8F 94 99"
for _ in $(seq 50); do screen keys | tr -d '\n' | grep -qF -- "$expected" && break; sleep 0.1; done
screen keys | tr -d '\n' | grep -qF -- "$expected" || { fail "keys: not all KeyCodes as expected"; screen keys | sed 's/^/    | /'; }
# Code page 437 control bytes show as glyphs, never as controls.
check_shows keys keys "☺•←⌂äÖ key probe"
# Panel attribute 3Eh: yellow on cyan from the 256-colour palette.
tm capture-pane -t keys -p -e | grep -q '38;5;227' || fail "keys: no PC yellow in the panel"
tm capture-pane -t keys -p -e | grep -q '48;5;37' || fail "keys: no PC cyan in the panel"
tm send-keys -t keys C-c
check_rc keys "$f" 255
stop keys

# --- the field editor on the real terminal ---
f=$(folder field)
start field 100 30 "$f" "$probe" --field
check_shows field field "Name:  1.4301"
# The edit cursor is shown just behind the text (column 16, line 5).
[ "$(tm display -p -t field '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 15 4" ] || fail "field: cursor not behind the text"
tm send-keys -t field BSpace BSpace Home Right
tm send-keys -t field -l 'xä~'
tm send-keys -t field End DC Left DC F7
check_shows field field "text=1Xä.4 key=0D"  # national letters keep their case
check_rc field "$f" 0
stop field

# --- NO_COLOR is the black-and-white mode ---
f=$(folder mono)
start mono 100 30 "$f" NO_COLOR=1 "$probe"
check_shows mono mono "key probe mode 02"
tm capture-pane -t mono -p -e | grep -q '38;5;' && fail "mono: colours despite NO_COLOR"
tm send-keys -t mono Q
check_rc mono "$f" 0
stop mono

# --- a terminal that cannot place text is refused, not scribbled on ---
f=$(folder dumb)
tm -f /dev/null new-session -d -s dumb -x 100 -y 30 "cd '$f' && TERM=dumb '$probe'; echo \$? > '$f/rc'; sleep 600"
check_shows dumb dumb "Error: this terminal cannot show the full screen"
check_rc dumb "$f" 1
stop dumb

# --- a resized terminal is drawn again: the screen waits for room, then shows whole ---
f=$(folder resize)
start resize 60 20 "$f" "$probe"
check_shows resize resize "Dilumix needs a window of at least"
screen resize | grep -qF "Q ends" && fail "resize: line 25 shown on a 20-line terminal"
tm resize-window -t resize -x 100 -y 30
check_shows resize resize "key probe mode 03"
check_shows resize resize "Q ends"
tm send-keys -t resize a
check_shows resize resize "keys: 61"
tm send-keys -t resize Q
check_rc resize "$f" 0
stop resize

finish "dilumix in tmux"
