#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the plain build, the build under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Debian package, and each fuzz target
# for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs=$(nproc)
fuzz_seconds=${DLX_FUZZ_SECONDS:-20}

scripts/install-deps.sh

echo "== tests"
scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the Debian package"
packaging/check_deb.sh build

echo "== tests under the sanitizers"
scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds} s each"
scripts/build.sh fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# Seeds: the shipped files of each format.
mkdir -p "$corpus"/{fuzz_exchange_file,fuzz_lang_text,fuzz_config_file,fuzz_database_file}
cp data/*.ASC "$corpus/fuzz_exchange_file/"
cp data/*.TXT "$corpus/fuzz_lang_text/" 2>/dev/null || true
cp data/DILUMIX.DFT "$corpus/fuzz_config_file/seed"
(cd "$corpus/fuzz_database_file" && "$root/build/tools/dlx_imp" "$root/data/FILLER.ASC" seed.db >/dev/null)
failed=0
for target in $(find build-fuzz -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  mkdir -p "$corpus/$name"
  if "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 \
       "$corpus/$name" >"$corpus/$name.log" 2>&1; then
    echo "fuzz $name: ok"
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$corpus/$name.log"; failed=1
  fi
done
exit $failed
