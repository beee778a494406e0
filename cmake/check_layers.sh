#!/usr/bin/env bash
# Fails when a source file includes a project header from a layer it may not see, so that
# the folders keep showing the layers: each line below lists what a folder may include
# besides itself. What the tests share (testing/) is included by tests alone: the files in
# it and the *_test.cpp files of every folder.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

allowed() {
  case "$1" in
    core/system) echo "" ;;
    core/materials) echo "core/system" ;;
    core/text) echo "core/system core/materials" ;;
    core/diagrams) echo "core/system core/materials core/text" ;;
    core/weld) echo "core/system core/materials core/text core/diagrams" ;;
    platform/graphics) echo "core" ;;
    platform/pc) echo "core platform/graphics" ;;
    platform/terminal) echo "core platform/graphics platform/pc" ;;
    platform/window) echo "core platform/graphics platform/pc" ;;
    print) echo "core platform/graphics platform/pc" ;;
    screens/kit) echo "core platform/graphics platform/pc print" ;;
    screens/materials) echo "core platform/graphics platform/pc print screens/kit" ;;
    screens/weld) echo "core platform/graphics platform/pc print screens/kit screens/materials" ;;
    screens/diagrams) echo "core platform/graphics platform/pc print screens/kit" ;;
    screens/main_form) echo "core platform/graphics platform/pc print screens/kit screens/materials" ;;
    tools) echo "core" ;;
    testing) echo "core platform/graphics platform/pc print screens" ;;
    program | bench | cmake | packaging) echo "*" ;;
    *) echo "(a folder without a rule: add it above)" ;;
  esac
}

# The folder a path belongs to: two levels for the layers that have subjects, else one.
folder_of() {
  local first=${1%%/*} rest=${1#*/}
  case "$first" in
    core | platform | screens) folder="$first/${rest%%/*}" ;;
    *) folder=$first ;;
  esac
}

status=0
while IFS=: read -r file header; do
  folder_of "$file"
  from=$folder
  folder_of "$header"
  to=$folder
  [ "$to" = "$from" ] && continue
  if [ "$to" = testing ]; then
    case "$file" in
      *_test.cpp) ;;
      *) echo "$file includes $header: only tests include testing" >&2; status=1 ;;
    esac
    continue
  fi
  rule=$(allowed "$from")
  [ "$rule" = "*" ] && continue
  ok=0
  for layer in $rule; do
    case "$to" in "$layer" | "$layer"/*) ok=1 ;; esac
  done
  if [ "$ok" = 0 ]; then
    echo "$file includes $header: $from may not include $to" >&2
    status=1
  fi
done < <(grep -rE --include='*.h' --include='*.cpp' --exclude-dir='build*' --exclude-dir=.git \
           '^[[:space:]]*#[[:space:]]*include "[^"]+/[^"]+"' . |
           sed 's|^\./||; s/^\([^:]*\):[[:space:]]*#[[:space:]]*include "\([^"]*\)".*/\1:\2/')
exit "$status"
