#!/usr/bin/env bash
# Builds one configuration: build.sh [release|asan|fuzz] [targets...] (default release, all).
# Warnings are errors here, as in CI, and the tests and benchmarks are built with the programs
# (the fuzz configuration builds its targets alone).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
[ $# -gt 0 ] && shift
case "$kind" in
  release) dir=build;       flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDLX_BUILD_TESTS=ON -DDLX_BUILD_BENCH=ON) ;;
  asan)    dir=build-asan;  flags=(-DCMAKE_BUILD_TYPE=Debug -DDLX_SANITIZE=ON -DDLX_BUILD_TESTS=ON -DDLX_BUILD_BENCH=ON) ;;
  fuzz)    dir=build-fuzz;  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDLX_FUZZ=ON
                                   -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  *) echo "usage: $0 [release|asan|fuzz] [targets...]" >&2; exit 2 ;;
esac

cmake -S . -B "$dir" -G Ninja -DDLX_WERROR=ON "${flags[@]}" >/dev/null
if [ $# -gt 0 ]; then
  ninja -C "$dir" "$@"
elif [ "$kind" = fuzz ]; then
  # Only the fuzz targets: the rest of the tree is tested by the other configurations.
  mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -n 's/^\(fuzz_[a-z0-9_]*\): phony$/\1/p')
  ninja -C "$dir" "${targets[@]}"
else
  ninja -C "$dir"
fi
