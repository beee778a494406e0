#!/usr/bin/env bash
# The window display under Xvfb at scale 2: from a key to the end of the frame it brings,
# timed on the X server (dlx_window_frame_times): a text screen change (a letter typed into
# the main form's first field, and Backspace), the result screen to the Schaeffler diagram
# (F1) and back (Esc).
# Target: under 16 ms each, one frame at 60 Hz.
# usage: bench/window_frames.sh [presses]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${1:-30}
build=${DLX_BENCH_BUILD:-$root/build-bench-window}
dir=$(mktemp -d)
xvfb_pid=""
program_pid=""
trap '[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDLX_BUILD_BENCH=ON >/dev/null
ninja -C "$build" dilumix dlx_imp dlx_window_frame_times >/dev/null

exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"

cd "$dir"
cp "$root/data/ENGLISH.TXT" .
"$build/tools/dlx_imp" "$root/data/BASEMAT.ASC" BASEMAT.DB >/dev/null
"$build/tools/dlx_imp" "$root/data/FILLER.ASC" FILLER.DB >/dev/null
printf '0   1   IBM Proprinter\r\nENGLISH.TXT\r\n1.4301\r\nS235JR\r\nER309L\r\n0.400\r\n0.250\r\n' >DILUMIX.DFT
DILUMIX_DISPLAY=window DILUMIX_SCALE=2 "$build/program/dilumix" >/dev/null 2>&1 &
program_pid=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --class dilumix 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window came" >&2; exit 1; }
xdotool mousemove --window "$window" 320 240
sleep 0.5
xdotool key space  # past the splash
sleep 0.5

echo "key to frame at 2x scale (1280 x 960), $runs presses each; target under 16 ms"
xdotool key F1  # the result screen
sleep 0.5
echo "the Schaeffler diagram from the result screen (F1) and back (Escape):"
"$build/bench/dlx_window_frame_times" "$window" "$runs" F1 Escape
xdotool key Escape  # the main form
sleep 0.5
echo "text screen change, a letter typed into the first field and rubbed out:"
"$build/bench/dlx_window_frame_times" "$window" "$runs" x BackSpace
