#!/usr/bin/env bash
# Whether "450 Q/h" holds when Vorkaple is held up: two runs with the same seed under Wine, one
# undisturbed and one in which Vorkaple's process is stopped (SIGSTOP) for HOLD seconds every
# EVERY seconds. Each run's rate is counted from the stations' record: contacts per station per
# hour of run. Prints both rates, their ratio (the goal is at least 97%), and the spacing of the
# characters within a callsign (median, p1, p99) in each run.
#
#   bash bench/pacing.sh [BUILD-DIR] [MONKEYS] [SECONDS] [EVERY] [HOLD]
#
# BUILD-DIR is a windows-preset build with Vorkaple.exe, stationsim.exe and vorkaple_pacing.exe
# (default build/windows); 10 Monkeys, 180 s runs, held up 2 s every 20 s unless told otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
monkeys=${2:-10}
seconds=${3:-180}
every=${4:-20}
hold=${5:-2}
seed=${VORKAPLE_PACING_SEED:-20261217}
pacing=$build/tools/pacing/vorkaple_pacing.exe
source bench/wine_bench_env.sh pacing "$build" "$pacing"
work=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; bench_wine_cleanup; rm -rf "$work"' EXIT

# Stops the process for $hold s every $every s, the last hold ending at least 10 s before the
# run's end, so that Stop finds it running.
hold_up() {
  local pid=$1 rounds=$(( (seconds - 10) / every ))
  for ((i = 0; i < rounds; i++)); do
    sleep $((every - hold))
    kill -STOP "$pid"
    sleep "$hold"
    kill -CONT "$pid"
  done
}

# One run; its record goes to $work/$1.rec and its length in seconds to $work/$1.seconds.
run() {
  local name=$1 disturb=$2 pid
  while read -r word value _; do
    value=${value%$'\r'}
    case "$word" in
      mark)
        if [ "$value" = run ] && [ "$disturb" = 1 ]; then
          pid=$(find_process '^[^ ]*Vorkaple\.exe( |$)')
          [ -n "$pid" ] || { echo "pacing: Vorkaple's process not found" >&2; exit 1; }
          hold_up "$pid" &
          holder=$!
        elif [ "$value" = stop ] && [ -n "$holder" ]; then
          wait "$holder" || true
          holder=""
        fi
        ;;
      run-seconds) echo "$value" >"$work/$name.seconds" ;;
    esac
  done < <(bench_wine_run "$pacing" "$vorkaple" "$stationsim" "$database" "$monkeys" "$seconds" \
             "$work/$name.rec" "$seed")
  [ -s "$work/$name.seconds" ] || { echo "pacing: the $name run did not finish" >&2; exit 1; }
}

# Contacts per station per hour of run.
rate() {
  awk -v n="$monkeys" -v s="$(cat "$work/$1.seconds")" \
    '$3 == "entry" && $4 == "contact" { c++ } END { printf "%.1f", c / n / s * 3600 }' "$work/$1.rec"
}

# Median, p1 and p99 of the time between two characters of one callsign at one station, in ms.
spacing() {
  awk '$3 == "char" { if (($2 in last) && prev[$2] != 13) print $1 - last[$2]; last[$2] = $1; prev[$2] = $4 }' \
    "$work/$1.rec" | sort -n | awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "no characters"; exit }
      printf "median %d ms, p1 %d ms, p99 %d ms (%d gaps)", v[int((NR + 1) / 2)], v[int(NR * 0.01) + 1], v[int(NR * 0.99)], NR }'
}

# Cut-off entries: characters of a callsign that never got their Enter.
cutoffs() { awk '$3 == "entry" && $4 == "cutoff" { c++ } END { print c + 0 }' "$work/$1.rec"; }

run undisturbed 0
run held 1
steady=$(rate undisturbed)
held=$(rate held)
echo "$monkeys Monkeys at \"450 Q/h\" for $seconds s, seed $seed ($(nproc) cores, load average" \
  "$(cut -d' ' -f1-3 /proc/loadavg)):"
printf '%-38s %7s Q/h per station  spacing %s  cut-off %s\n' "undisturbed" "$steady" \
  "$(spacing undisturbed)" "$(cutoffs undisturbed)"
printf '%-38s %7s Q/h per station  spacing %s  cut-off %s\n' "held up ${hold} s every ${every} s" \
  "$held" "$(spacing held)" "$(cutoffs held)"
awk -v h="$held" -v u="$steady" 'BEGIN { printf "held up / undisturbed: %.1f%% (goal: at least 97%%)\n", 100 * h / u }'
