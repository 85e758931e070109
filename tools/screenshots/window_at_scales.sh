#!/usr/bin/env bash
# Takes the screenshots of the control window at 96, 144 and 192 dpi, and of its "Check logs"
# dialog at 96 and 144 dpi, that docs/ holds: runs the scaling test under Wine with
# VORKAPLE_SCREENSHOTS set and turns what it saves into PNG files. The README's pictures of the
# window after a run and of five Monkeys at work beside the stations come the same way from the
# board's test.
# Usage: tools/screenshots/window_at_scales.sh [OUTPUT_DIR] (docs/ by default), after a build of
# the windows preset.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath "${1:-$root/docs}")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
source "$root/tools/wine_env.sh"
export VORKAPLE_SCREENSHOTS="Z:${shots//\//\\}"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  wine "$root/build/windows/tests/e2e/dpi_e2e_tests.exe" --gtest_brief=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  wine "$root/build/windows/tests/e2e/board_e2e_tests.exe" --gtest_brief=1 \
  --gtest_filter=BoardTest.ShowsEachStationOfTheRunAndALostLogger
python3 "$root/tools/screenshots/bmp_to_png.py" "$shots"/*.bmp
for dpi in 96 144 192; do
  cp "$shots/vorkaple-${dpi}dpi.png" "$out/vorkaple-${dpi}dpi.png"
done
for dpi in 96 144; do
  cp "$shots/check-logs-${dpi}dpi.png" "$out/check-logs-${dpi}dpi.png"
done
for name in vorkaple-window vorkaple-at-work; do
  cp "$shots/$name.png" "$out/$name.png"
done
ls -l "$out"/vorkaple-*.png "$out"/check-logs-*dpi.png
