#!/usr/bin/env bash
# Installs what is needed, builds the program, lays out the working folder and starts Dilumix
# in it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Only what the start needs, not the tests; ninja shows its progress.
echo "Building dilumix in $root/build (the first build takes a few minutes)"
"$root/scripts/build.sh" release dilumix dlx_imp
"$root/scripts/setup-work.sh"
cd "$root/work"
export LANG=${LANG:-C.UTF-8}
exec "$root/build/program/dilumix" "$@"
