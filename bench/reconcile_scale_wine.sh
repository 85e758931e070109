#!/usr/bin/env bash
# vorkaple-reconcile at contest length, the Windows program under Wine beside the native one: runs
# reconcile_scale with both on the same files and prints each run's processor time, the Windows
# one's as a multiple of the native one's (x_native), and the time Wine's server spent for it
# (server_s), which the program's own does not count. The empty case (no contacts) is the cost of
# starting the program: under Wine, mostly Wine's own.
#
#   bash bench/reconcile_scale_wine.sh [BENCH-BUILD-DIR] [WINDOWS-BUILD-DIR] [-- SCALE-OPTION ...]
#
# The build folders default to build/bench (reconcile_scale) and build/windows
# (vorkaple-reconcile.exe); the options default to an hour and a day of 50 stations, logs empty,
# good and all garbled (see bench/reconcile_scale.cpp). A day is 1.5 GB of files in the temporary
# folder, about a minute of processor time a case.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench}
windows=${2:-build/windows}
shift $(($# < 2 ? $# : 2))
[ "${1:-}" = "--" ] && shift
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--hours "1,24" --cases "empty,good,garbled")
scale=$bench/bench/reconcile_scale
program=$windows/reconcile/vorkaple-reconcile.exe
for file in "$scale" "$program"; do
  [ -f "$file" ] || { echo "reconcile_scale_wine: $file is missing (build the bench and windows presets)" >&2; exit 1; }
done

unset WINEPREFIX
# shellcheck source=tools/wine_env.sh
source tools/wine_env.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# Kept running between the runs, so that none pays for the server's start.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 || true
server=$(find_process wineserver)
"$scale" --windows "$program" ${server:+--wineserver "$server"} "${options[@]}"
