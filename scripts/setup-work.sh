#!/usr/bin/env bash
# Lays out a ready working folder (default work/): the language files, the two material
# databases built from the shipped exchange files, and the shipped DILUMIX.DFT naming the
# English text. What is already there is kept: the databases and settings are the user's data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work=${1:-$root/work}
bin=${DLX_BIN:-$root/build/tools}

mkdir -p "$work"
cp -n "$root"/data/*.TXT "$root/data/DILUMIX.DFT" "$work"/
for db in BASEMAT FILLER; do
  if [ ! -e "$work/$db.DB" ]; then
    (cd "$work" && "$bin/dlx_imp" "$root/data/$db.ASC" "$db.DB" >/dev/null)
  fi
done
echo "Working folder ready: $work"
