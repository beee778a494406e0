#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. It finds its working folder as
# an installed one does (README "The working folder"): on a first start that is the per-user
# folder, made from the shipped files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Only what the start needs, not the tests; ninja shows its progress. dlx_prnview too, on
# the PATH, so that DILUMIX_PRINTER='|dlx_prnview --pdf ...' prints to PDF as the README says.
echo "Building dilumix in $root/build (the first build takes a few minutes)"
"$root/scripts/build.sh" release dilumix dlx_prnview
export PATH="$root/build/print:$PATH"
export LANG=${LANG:-C.UTF-8}
exec "$root/build/program/dilumix" "$@"
