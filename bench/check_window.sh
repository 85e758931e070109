#!/usr/bin/env bash
# An hour of fifty stations at "450 Q/h" checked from Vorkaple's "Check logs" dialog against
# vorkaple-reconcile over the same files, under Wine. Prints both times and their ratio (the
# dialog should take at most twice the command line's), and the longest the window took to answer
# while it checked, asked every 20 ms from another process (it should stay under 100 ms).
#
#   bash bench/check_window.sh [BUILD-DIR]
#
# BUILD-DIR is a windows-preset build with Vorkaple.exe, vorkaple-reconcile.exe and
# vorkaple_check_bench.exe (default build/windows).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
bench=$build/tools/checkbench/vorkaple_check_bench.exe
reconcile=$build/reconcile/vorkaple-reconcile.exe
source bench/wine_bench_env.sh check_window "$build" "$bench"
[ -f "$reconcile" ] || { echo "check_window: $reconcile is missing" >&2; exit 1; }
files=$(mktemp -d)
trap 'bench_wine_cleanup; rm -rf "$files"' EXIT
bench_wine_run "$bench" "$vorkaple" "$reconcile" "$files"
