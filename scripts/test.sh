#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the plain build, the style checks,
# the Debian package, the build under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs=$(nproc)
fuzz_seconds=${DLX_FUZZ_SECONDS:-20}

scripts/install-deps.sh

echo "== tests"
scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== style"
# Every source as .clang-format lays it out, and clang-tidy over the release build's files.
scripts/lint.sh

echo "== the Debian package"
packaging/check_deb.sh build

echo "== tests under the sanitizers"
scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$root/testing/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds} s each"
# A corpus of this run only, grown from the seeds scripts/fuzz.sh makes.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
DLX_FUZZ_CORPUS="$corpus" scripts/fuzz.sh "$fuzz_seconds"
