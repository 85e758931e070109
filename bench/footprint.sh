#!/usr/bin/env bash
# Vorkaple's own footprint under Wine: fifty Monkeys at "450 Q/h" against fifty stand-in stations.
# Prints Vorkaple's CPU time as a share of one core while the Monkeys run, beside its share while
# its window sits idle in the same run, the time Start holds the window with both random boxes
# ticked, and the time Stop takes. The run's figure that counts is the steady one, measured from the
# moment the log pane is full (from then on its top is cut as lines come) for RUN-SECONDS. CPU time
# is read from /proc for the Wine process that runs Vorkaple.exe, so other load on the machine does
# not count, but it is printed too.
#
#   bash bench/footprint.sh [BUILD-DIR] [IDLE-SECONDS] [RUN-SECONDS]
#
# BUILD-DIR is a windows-preset build with Vorkaple.exe, stationsim.exe and vorkaple_footprint.exe
# (default build/windows); the idle phase lasts 20 s and the steady run 300 s unless told otherwise.
# Filling the pane takes about two minutes more.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
idle=${2:-20}
run=${3:-300}
footprint=$build/tools/footprint/vorkaple_footprint.exe
source bench/wine_bench_env.sh footprint "$build" "$footprint"
trap bench_wine_cleanup EXIT
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

# Busy and total ticks of the whole machine, all cores.
machine_ticks() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8 }' /proc/stat; }

now() { date +%s.%N; }

declare -A at_time at_cpu at_server at_busy at_total
pid=""
server=""
result=$(mktemp)
while read -r word value _; do
  value=${value%$'\r'}
  case "$word" in
    mark)
      if [ -z "$pid" ]; then
        pid=$(find_process '^[^ ]*Vorkaple\.exe( |$)')
        server=$(find_process '^[^ ]*wineserver')
        [ -n "$pid" ] || { echo "footprint: Vorkaple's process not found" >&2; exit 1; }
      fi
      at_time[$value]=$(now)
      at_cpu[$value]=$(cpu_ticks "$pid")
      at_server[$value]=$(cpu_ticks "${server:-0}")
      read -r at_busy[$value] at_total[$value] < <(machine_ticks)
      ;;
    start-hold | start-longest-answer | stop-hold) echo "$word $value" >>"$result" ;;
  esac
done < <(bench_wine_run "$footprint" "$vorkaple" "$stationsim" "$database" "$idle" "$run")

[ -n "${at_time[stopped]:-}" ] || { echo "footprint: the run did not finish" >&2; exit 1; }

# Share of one core between two marks, in percent: CPU ticks at both, times at both.
share() {
  awk -v c="$(( $2 - $1 ))" -v t0="$3" -v t1="$4" -v hz="$ticks" \
    'BEGIN { printf "%.2f", 100 * c / hz / (t1 - t0) }'
}
phase() {
  local from=$1 to=$2
  local seconds vorkaple_share server_share load
  seconds=$(awk -v a="${at_time[$from]}" -v b="${at_time[$to]}" 'BEGIN { printf "%.1f", b - a }')
  vorkaple_share=$(share "${at_cpu[$from]}" "${at_cpu[$to]}" "${at_time[$from]}" "${at_time[$to]}")
  server_share=$(share "${at_server[$from]}" "${at_server[$to]}" "${at_time[$from]}" "${at_time[$to]}")
  load=$(awk -v b="$(( at_busy[$to] - at_busy[$from] ))" -v t="$(( at_total[$to] - at_total[$from] ))" \
    -v n="$(nproc)" 'BEGIN { printf "%.0f", t ? 100 * n * b / t : 0 }')
  printf '%-40s %6s s  Vorkaple %6s%%  wineserver %6s%%  machine busy %4s%% of one core\n' \
    "$3" "$seconds" "$vorkaple_share" "$server_share" "$load"
  eval "${from}_share=$vorkaple_share"
}

echo "Vorkaple's CPU time as a share of one core (clock tick $((1000 / ticks)) ms, $(nproc) cores," \
  "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)):"
phase idle start "idle, window open"
phase run filled "filling the log pane"
phase filled stop "50 Monkeys at \"450 Q/h\", steady"
awk -v i="$idle_share" -v r="$filled_share" 'BEGIN {
  if (i > 0) printf "run / idle: %.1f\n", r / i; else print "run / idle: idle below one clock tick"
}'
awk '{ printf "%-40s %6.2f s\n", ($1 == "start-hold" ? "Start hold (50 Monkeys, both boxes)" : \
       $1 == "stop-hold" ? "Stop" : "longest wait for an answer in Start"), $2 }' "$result"
rm -f "$result"
