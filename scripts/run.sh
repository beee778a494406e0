#!/usr/bin/env bash
# Installs what is needed, builds, lays out the working folder and starts Dilumix in it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release >/dev/null
"$root/scripts/setup-work.sh"
cd "$root/work"
if [ -x "$root/build/frame/dilumix" ]; then
  export LANG=${LANG:-C.UTF-8}
  exec "$root/build/frame/dilumix" "$@"
fi
# Until the interactive program is there, show the shipped databases through the tools.
"$root/build/tools/dlx_exp" BASEMAT.DB BASEMAT.ASC
"$root/build/tools/dlx_exp" FILLER.DB FILLER.ASC
echo "Base materials: $(grep -vc '^#' BASEMAT.ASC | awk '{print $1 / 2}'), filler metals: $(grep -vc '^#' FILLER.ASC | awk '{print $1 / 2}')"
