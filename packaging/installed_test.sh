#!/usr/bin/env bash
# The programs as `cmake --install` lays them out: staged with DESTDIR, run from there by a
# new user (empty HOME, started in an empty folder). Every program answers --version and
# --help; dlx_calc computes a joint of shipped names and draws its pictures; dilumix in a real terminal (tmux) makes
# the per-user folder, passes the splash screen to the main form without a dialog, finds the
# shipped materials and leaves normally; the man pages pass mandoc's lint.
# Usage: installed_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
scratch=$(mktemp -d)
socket="dlx_installed_$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /opt/dilumix >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; exit 1; }
bin=$stage/opt/dilumix/bin

# A new user: nothing of the caller's environment names a working folder.
unset DILUMIX_HOME XDG_DATA_HOME DILUMIX_PRINTER
export HOME=$scratch/home LANG=C.UTF-8
mkdir -p "$HOME" "$scratch/empty"
cd "$scratch/empty"

for program in dilumix dlx_calc dlx_exp dlx_imp dlx_prnview; do
  out=$("$bin/$program" --version </dev/null 2>&1)
  rc=$?
  [ $rc -eq 0 ] || fail "$program --version: exit code $rc"
  [[ $out == "$program (Dilumix) 2.3.1"* ]] || fail "$program --version: '$out'"
  out=$("$bin/$program" --help </dev/null 2>/dev/null)
  rc=$?
  [ $rc -eq 0 ] || fail "$program --help: exit code $rc"
  [[ $out == *"usage"* || $out == *"Usage"* ]] || fail "$program --help printed no usage: '$out'"
done
[ -z "$(ls -A "$HOME")" ] || fail "--version or --help made files in HOME: $(ls -A "$HOME")"

out=$("$bin/dlx_calc" 1.4301 S235JR ER309L 2>"$scratch/calc.err")
rc=$?
[ $rc -eq 0 ] || fail "dlx_calc on shipped names: exit code $rc: $(cat "$scratch/calc.err")"
[[ $out == *"Ferrite number (FN)"* ]] || fail "dlx_calc gave no result: '$out'"
folder=$HOME/.local/share/dilumix
grep -qF "working folder $folder" "$scratch/calc.err" || fail "dlx_calc did not say where the folder is"
for f in DILUMIX.DFT ENGLISH.TXT DEUTSCH.TXT BASEMAT.DB FILLER.DB; do
  [ -s "$folder/$f" ] || fail "the new working folder has no $f"
done

# --png: dlx_calc finds dlx_picture in libexec/dilumix and gets the four pictures.
"$bin/dlx_calc" --png "$scratch/joint" 1.4301 S235JR ER309L >/dev/null 2>"$scratch/png.err" ||
  fail "dlx_calc --png: $(cat "$scratch/png.err")"
for name in classic zones delong wrc; do
  [[ $(file -b "$scratch/joint-$name.png") == "PNG image data, 640 x 480"* ]] || fail "dlx_calc --png made no $name picture"
done

# dilumix on a new user's first start, in a folder of its own.
rm -rf "$folder"
tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -t run -p; }
tm -f /dev/null new-session -d -s run -x 100 -y 30 \
  "TERM=tmux-256color '$bin/dilumix'; echo \$? > '$scratch/rc'; sleep 600"
reached=0
for _ in $(seq 80); do
  shot=$(screen)
  case $shot in
    *"Please input filename"* | *"Select Printer Type"* | *"Create a new empty file"*)
      fail "a dialog on the first start:"; echo "$shot" | sed 's/^/    | /'; break ;;
    *"Ver 2.3.1"*) reached=1; break ;;
  esac
  tm send-keys -t run F4  # passes the splash screen, does nothing on the form
  sleep 0.1
done
[ $reached -eq 1 ] || { fail "the main form did not come"; screen | sed 's/^/    | /'; }
tm send-keys -t run 1.4301 Enter
sleep 0.5
screen | grep -qF "18.20" || { fail "1.4301 not found in the shipped base materials"; screen | sed 's/^/    | /'; }
tm send-keys -t run Escape
sleep 0.3
tm send-keys -t run Y
for _ in $(seq 50); do [ -s "$scratch/rc" ] && break; sleep 0.1; done
[ "$(cat "$scratch/rc" 2>/dev/null)" = 0 ] || fail "dilumix ended with $(cat "$scratch/rc" 2>/dev/null), expected 0"
[ -s "$folder/BASEMAT.DB" ] || fail "dilumix made no working folder"
[ -z "$(ls -A "$scratch/empty")" ] || fail "files made in the folder it started in: $(ls -A "$scratch/empty")"

for page in "$stage"/opt/dilumix/share/man/man1/*.1.gz; do
  mandoc -T lint "$page" || fail "mandoc -T lint $(basename "$page")"
done
[ "$(ls "$stage"/opt/dilumix/share/man/man1 | wc -l)" -eq 5 ] || fail "not five man pages"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
