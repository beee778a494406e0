#!/usr/bin/env bash
# check_layers.sh on small trees of one including file each: the includes it lets pass and
# the ones it refuses, with the line that names the culprit.
# Usage: check_layers_test.sh [CHECK_LAYERS]
set -euo pipefail
check=${1:-$(dirname "$0")/check_layers.sh}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# including file | the header it includes | expected: ok, or what the refusal says
cases=(
  "core/text/lang_text.cpp|core/system/file.h|ok"
  "screens/weld/result_screen.cpp|screens/kit/screen_kit.h|ok"
  "core/system/file.cpp|core/text/cp437.h|core/system may not include core/text"
  "platform/graphics/raster.cpp|platform/pc/text_screen.h|platform/graphics may not include platform/pc"
  "print/hard_copy.cpp|platform/terminal/terminal_pc.h|print may not include platform/terminal"
  "tools/dlx_calc.cpp|screens/kit/screen_kit.h|tools may not include screens"
  "core/text/lang_text_test.cpp|testing/test_texts.h|ok"
  "screens/weld/result_screen_test.cpp|testing/weld_screen_fixture.h|ok"
  "testing/diagram_joint.h|testing/diagram_graphics.h|ok"
  "testing/diagram_joint.h|screens/diagrams/diagram_screens.h|ok"
  "core/text/lang_text.cpp|testing/test_texts.h|only tests include testing"
  "platform/graphics/graphics_support.h|testing/source_tree.h|only tests include testing"
  "program/dilumix_main.cpp|testing/scratch_folder.h|only tests include testing"
  "bench/calc/calc_bench.cpp|testing/test_compositions.h|only tests include testing"
  "core/text/fuzz_lang_text.cpp|testing/test_texts.h|only tests include testing"
  "testing/key_script.h|platform/terminal/terminal_pc.h|testing may not include platform/terminal"
  "testing/test_texts.h|program/startup.h|testing may not include program"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file header expected <<<"$entry"
  tree="$scratch/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$header" >"$tree/$file"
  if output=$("$check" "$tree" 2>&1); then got=ok; else got=$output; fi
  if [ "$expected" = ok ] && [ "$got" != ok ]; then
    echo "FAIL: $file including $header was refused: $got"
    failures=$((failures + 1))
  elif [ "$expected" != ok ] && [[ "$got" != *"$file includes $header: $expected"* ]]; then
    echo "FAIL: $file including $header: expected \"$expected\", got: $got"
    failures=$((failures + 1))
  fi
done

[ "$failures" = 0 ] && echo "check_layers.sh: every case as expected"
[ "$failures" = 0 ]
