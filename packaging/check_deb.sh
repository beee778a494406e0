#!/usr/bin/env bash
# Builds the .deb from a build tree and checks it: its files are those `cmake --install`
# stages, and lintian reports no error (its warnings are shown).
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/dilumix_*.deb)
echo "built $(basename "$deb")"

DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/stage" && find . -type f | sed 's|^\./|/|' | sort) >"$scratch/staged"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$scratch/packaged"
if ! diff -u "$scratch/staged" "$scratch/packaged"; then
  echo "FAIL: the package's files differ from the staged install (- staged, + packaged)"
  exit 1
fi

# lintian's exit code tells errors only when it ran: the tags tell them always.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" || true
grep -qv 'running with root privileges' "$scratch/lintian.err" && { cat "$scratch/lintian.err"; exit 1; }
cat "$scratch/lintian"
if grep -q '^E:' "$scratch/lintian"; then
  echo "FAIL: lintian reports errors"
  exit 1
fi
echo "package ok"
