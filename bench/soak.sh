#!/usr/bin/env bash
# A long run under Wine: fifty Monkeys at "450 Q/h" against fifty stand-in stations for MINUTES
# (two hours unless told otherwise), as tools/pacing drives it. While it runs, the resident memory
# of Vorkaple's and stationsim's Wine processes is sampled every SAMPLE-SECONDS; at the end it
# prints the samples, each program's memory at the end and at its most against the sample after
# the warm-up (the first tenth of the run, at most ten minutes), the rate per station from the
# stations' record against the chosen "450 Q/h", the cut-off entries and the journal's stall lines
# (ticks more than a second late). The Monkeys draw their delays in whole 150 ms ticks, 3 s either
# side of the item's 8000 ms rounded down to ticks (4950 to 10800 ms, 7875 ms on average), so the
# item paces at 457.1 Q/h; that is the rate checked. It fails when the rate is off by more than 1%,
# an entry was cut off, or a program's memory grew by more than 5% after the warm-up.
#
#   bash bench/soak.sh [BUILD-DIR] [MINUTES] [SAMPLE-SECONDS]
#
# BUILD-DIR is a windows-preset build with Vorkaple.exe, stationsim.exe and vorkaple_pacing.exe
# (default build/windows); samples come every 300 s unless told otherwise. Not run by the CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
minutes=${2:-120}
every=${3:-300}
monkeys=50
chosen=450
interval_ms=8000
tick_ms=150
seed=${VORKAPLE_SOAK_SEED:-20261218}
seconds=$((minutes * 60))
warmup=$((seconds / 10 < 600 ? seconds / 10 : 600))
pacing=$build/tools/pacing/vorkaple_pacing.exe
source bench/wine_bench_env.sh soak "$build" "$pacing"
work=$(mktemp -d)
sampler=""
trap '[ -n "$sampler" ] && kill "$sampler" 2>/dev/null; bench_wine_cleanup; rm -rf "$work"' EXIT

# Resident memory of a process in kB; 0 once it is gone.
resident_kb() { awk '/^VmRSS:/ { print $2; found = 1 } END { if (!found) print 0 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# Open file descriptors of a process: Wine backs each kernel object a program holds open (files,
# events, threads, its windows' server connection) by one, so a leak of handles shows here; 0 once
# it is gone.
open_fds() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }

# One sample of both programs: "<seconds into the run> <Vorkaple kB> <stationsim kB> <Vorkaple
# descriptors> <stationsim descriptors>".
sample() {
  echo "$((SECONDS - started)) $(resident_kb "$vorkaple_pid") $(resident_kb "$stationsim_pid")" \
    "$(open_fds "$vorkaple_pid") $(open_fds "$stationsim_pid")" >>"$work/samples"
}

while read -r word value _; do
  value=${value%$'\r'}
  case "$word" in
    mark)
      if [ "$value" = run ]; then
        started=$SECONDS
        vorkaple_pid=$(find_process '^[^ ]*Vorkaple\.exe( |$)')
        stationsim_pid=$(find_process '^[^ ]*stationsim\.exe( |$)')
        if [ -z "$vorkaple_pid" ] || [ -z "$stationsim_pid" ]; then
          echo "soak: a process was not found" >&2
          exit 1
        fi
        while :; do sample; sleep "$every"; done &
        sampler=$!
      elif [ "$value" = stop ] && [ -n "$sampler" ]; then
        kill "$sampler" 2>/dev/null || true
        wait "$sampler" 2>/dev/null || true
        sampler=""
        sample  # as the run ends
      fi
      ;;
    run-seconds) echo "$value" >"$work/seconds" ;;
  esac
done < <(bench_wine_run "$pacing" "$vorkaple" "$stationsim" "$database" "$monkeys" "$seconds" \
           "$work/soak.rec" "$seed")
[ -s "$work/seconds" ] || { echo "soak: the run did not finish" >&2; exit 1; }
[ -s "$work/samples" ] || { echo "soak: no memory samples" >&2; exit 1; }
# Ticks more than a second late, from the run's journal.
stalls=$(cat "$WINEPREFIX"/drive_c/ProgramData/Tavrolin/journal/*.csv 2>/dev/null | grep -c '^[^,]*,,stall,' || true)

echo "$monkeys Monkeys at \"$chosen Q/h\" for $(cat "$work/seconds") s, seed $seed ($(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "resident memory (kB) and open descriptors:"
echo "   seconds  Vorkaple kB  stationsim kB  Vorkaple fds  stationsim fds"
awk '{ printf "%10d %12d %14d %13d %15d\n", $1, $2, $3, $4, $5 }' "$work/samples"

# Rates: the stations' own (contacts after the first over the time from the first to the latest,
# from their summary lines), and contacts per station per hour of run.
awk -v n="$monkeys" -v s="$(cat "$work/seconds")" -v chosen="$chosen" -v warmup="$warmup" \
    -v stalls="$stalls" -v interval="$interval_ms" -v tick="$tick_ms" -v samples="$work/samples" '
  $3 == "summary" { for (i = 4; i <= NF; i++) if ($i ~ /^rate=/) { sum += substr($i, 6); stations++ } }
  $3 == "entry" && $4 == "contact" { contacts++ }
  $3 == "entry" && $4 == "cutoff" { cutoffs++ }
  END {
    rate = stations ? sum / stations : 0
    low = int((interval - 3000) / tick); ticks = int(6000 / tick)
    paced = 3600000 / ((low + (ticks - 1) / 2) * tick)
    printf "rate per station %.1f Q/h: %.2f%% of the %.1f Q/h the item paces at (%.2f%% of %d)," \
      " %.1f Q/h by count over the run\n", rate, 100 * rate / paced, paced, 100 * rate / chosen,
      chosen, contacts / n / s * 3600
    printf "cut-off entries %d, journal stall lines %d\n", cutoffs, stalls
    failed = rate < paced * 0.99 || rate > paced * 1.01 || cutoffs > 0
    while ((getline line < samples) > 0) {
      split(line, f, " ")
      if (!base && f[1] >= warmup) { base = 1; v0 = f[2]; s0 = f[3] }
      if (base) { vmax = f[2] > vmax ? f[2] : vmax; smax = f[3] > smax ? f[3] : smax }
      vlast = f[2]; slast = f[3]
    }
    if (!base) { print "memory: no sample after the warm-up"; exit 1 }
    printf "Vorkaple memory at the end / after %d s: %.3f (most %.3f)\n", warmup, vlast / v0, vmax / v0
    printf "stationsim memory at the end / after %d s: %.3f (most %.3f)\n", warmup, slast / s0, smax / s0
    failed = failed || vmax > v0 * 1.05 || smax > s0 * 1.05
    exit failed
  }' "$work/soak.rec"
