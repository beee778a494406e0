#!/usr/bin/env bash
# From the key to the finished picture on the terminal for a full 640 x 480 screen (VGA):
# drawing into the framebuffer, encoding for the terminal (symbols through libchafa, sixel,
# kitty) at two terminal sizes each, and both together. Target: under 30 ms in total on one
# core. Builds its own optimised tree; the screens measured are the table kScreens in
# bench/graphics/picture_bench.cpp.
# usage: bench/graphics_terminal.sh [google-benchmark options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${DLX_BENCH_BUILD:-$root/build-bench-graphics}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDLX_BUILD_BENCH=ON >/dev/null
ninja -C "$build" dlx_picture_bench >/dev/null
# One core, as the target says.
taskset -c 0 "$build/bench/dlx_picture_bench" --benchmark_min_time=0.5 "$@"
