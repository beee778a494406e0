#!/usr/bin/env bash
# Style checks: every C++ file as .clang-format lays it out, and clang-tidy with .clang-tidy over
# the files of the build in build/ (scripts/build.sh release first). lint.sh [format|tidy]
# runs one of them; with no argument both run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
what=${1:-all}

sources() { git ls-files -- '*.cpp' '*.h' 2>/dev/null || find core platform print screens program tools testing bench -name '*.cpp' -o -name '*.h'; }

check_format() {
  echo "== format"
  sources | xargs clang-format-14 --dry-run -Werror
}

check_tidy() {
  echo "== clang-tidy"
  [ -f build/compile_commands.json ] || { echo "lint.sh: build/compile_commands.json missing: run scripts/build.sh release" >&2; exit 2; }
  # Every translation unit of the layers and the tests' support; headers through them.
  run-clang-tidy-14 -p build -j "$(nproc)" -quiet "$root/(core|platform|print|screens|program|tools|testing)/" \
    >build/clang-tidy.log 2>&1 || { grep -E '(warning|error):' build/clang-tidy.log | sort -u; exit 1; }
}

case "$what" in
  format) check_format ;;
  tidy) check_tidy ;;
  all) check_format; check_tidy ;;
  *) echo "usage: $0 [format|tidy]" >&2; exit 2 ;;
esac
