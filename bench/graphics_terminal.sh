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
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" dlx_frame dlx_diagram_screens dlx_platform_picture dlx_platform_scripted >/dev/null
libs=(frame/libdlx_frame.a diagrams/libdlx_diagram_screens.a platform/libdlx_platform_picture.a
      platform/libdlx_platform_scripted.a)
# Everything else the libraries above use, in whatever order: the linker sorts it out.
mapfile -t others < <(cd "$build" && find . -name 'libdlx_*.a' | sed 's|^\./||' | sort)
c++ -std=c++20 -O2 -I"$root" -DDLX_SOURCE_DIR="\"$root\"" "$root/bench/graphics/picture_bench.cpp" \
  -Wl,--start-group "${libs[@]/#/$build/}" "${others[@]/#/$build/}" -Wl,--end-group \
  $(pkg-config --libs chafa) -lpng -lbenchmark -lpthread -o "$dir/picture_bench"
# One core, as the target says.
taskset -c 0 "$dir/picture_bench" --benchmark_min_time=0.5 "$@"
