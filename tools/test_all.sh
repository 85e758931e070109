#!/usr/bin/env bash
# Checks the format of the sources, builds both presets and runs every test: the portable core
# natively under the sanitizers, the Windows programs under Wine on a virtual X display, and the
# release check. Prints each stage's time at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)

# A compiler cache, when one is installed, makes every build after the first faster; nothing
# needs one. The release check's builds never use it (tools/check_release.sh).
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  # Paths inside the tree are hashed relative to it, and the build folder not at all, so another
  # clone finds the same entries; its debug information may name the first clone's folder.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi

# stage NAME: ends the stage running (its wall time goes to the table) and starts the next one.
stage_name=
stage_started=$(date +%s)
stage() {
  local now
  now=$(date +%s)
  if [ -n "$stage_name" ]; then echo "$stage_name $((now - stage_started))" >>"$logs/stages.txt"; fi
  stage_name=${1:-}
  stage_started=$now
}
stage format

# The format first, before the slow builds: every tracked C++ source as .clang-format has it.
source tools/source_tree.sh
if in_git_checkout; then
  if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "clang-format: the files above differ from .clang-format; format them with" \
      "clang-format -i and run again." >&2
    exit 1
  fi
  echo "clang-format: every tracked source is formatted."
else
  echo "Not a git checkout: the clang-format check of the tracked sources is skipped."
fi

# The layer table of docs/architecture.md against the sources' includes.
stage layers
if ! python3 tools/check_layers.py >"$logs/layers.txt"; then
  cat "$logs/layers.txt"
  echo "docs/architecture.md's layer table differs from the includes (see above)." >&2
  exit 1
fi
echo "Layers: every folder includes what the layer table says."

# The release check's two builds (tools/check_release.sh: each a full compile in a fresh copy of the
# tree, without the compiler cache) run from here on at the lowest priority, in a session of their
# own so that an early exit ends them: they take the cores the stages in front leave idle (links,
# configuring, the Windows tests waiting on Wine) and hardly slow those stages down. A new session
# is a scheduling group of its own where the kernel groups sessions (autogroup): nice then ranks
# only within the group, against the other stages the group as a whole shares the processor
# evenly, so the group itself is given the lowest priority too.
release_work=$(mktemp -d "${TMPDIR:-/tmp}/vorkaple-release.XXXXXX")
setsid -w bash -c 'started=$(date +%s)
  status=0
  echo 19 2>/dev/null >/proc/self/autogroup || true
  nice -n 19 bash tools/check_release.sh --build-only "$1" || status=$?
  echo "release builds, beside $(($(date +%s) - started))" >"$2"
  exit "$status"' release-builds "$release_work" "$logs/release_builds_time.txt" \
  >"$logs/release_builds.txt" 2>&1 &
release_builds=$!
trap 'kill -- -"$release_builds" 2>/dev/null || true; rm -rf "$release_work"' EXIT

# The Wine prefix every Windows test copies for a prefix of its own (tools/run_in_wine.sh), made
# while the native builds run.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorkaple-wine.XXXXXX")
export WINEPREFIX
bash -c 'source tools/wine_env.sh' >"$logs/wine_prefix.txt" 2>&1 &
wine_prefix=$!

stage "linux build"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
stage "linux tests"
ctest --preset linux -j "$jobs" | tee "$logs/native.txt"

stage "fuzz build"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

# Every fuzz target for about 15 s, from its corpus in the tree when it has one (new inputs go to
# a scratch folder, not into the tree); any finding fails the run. They run two at a time while
# the Windows build goes on: their time is fixed, whatever the load.
fuzz() {
  local name corpus=()
  name=$(basename "$1")
  if [ -d "tests/fuzz/corpus/$name" ]; then
    mkdir -p "$logs/$name-corpus"
    corpus=("$logs/$name-corpus" "tests/fuzz/corpus/$name")
  fi
  if "$1" -max_total_time=15 -artifact_prefix="$logs/$name-" "${corpus[@]}" >"$logs/$name.txt" 2>&1; then
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$logs/$name.txt")" >"$logs/$name.result"
  else
    {
      tail -n 30 "$logs/$name.txt"
      echo "$name found a failing input: see $logs/$name-*"
    } >"$logs/$name.result"
    return 1
  fi
}
export -f fuzz
export logs
(
  started=$(date +%s)
  status=0
  printf '%s\0' build/fuzz/tests/fuzz/*_fuzzer | xargs -0 -n 1 -P 2 bash -c 'fuzz "$1"' fuzz ||
    status=$?
  echo "fuzzers, beside it $(($(date +%s) - started))" >"$logs/fuzzers.txt"
  exit "$status"
) &
fuzzing=$!

stage "windows build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"

stage "fuzzers, after it"
fuzz_status=0
wait "$fuzzing" || fuzz_status=$?
cat "$logs"/*_fuzzer.result
if [ "$fuzz_status" != 0 ]; then exit 1; fi

stage "wine prefix, after it"
if ! wait "$wine_prefix"; then
  cat "$logs/wine_prefix.txt"
  echo "Could not make the Wine prefix $WINEPREFIX." >&2
  exit 1
fi
echo "Wine prefix to copy: $WINEPREFIX"

# Each test in a copy of that prefix, on an X display of its own, several at a time.
stage "windows tests"
status=0
ctest --preset windows -j "$((2 * jobs))" | tee "$logs/windows.txt" || status=$?
rm -rf "$WINEPREFIX"

# The release: the two builds compared, the zip unpacked, the installer tried in a fresh prefix.
stage release
release_status=0
wait "$release_builds" || release_status=$?
trap 'rm -rf "$release_work"' EXIT
if [ "$release_status" = 0 ]; then
  bash tools/check_release.sh --built "$release_work" | tee "$logs/release.txt" || status=$?
else
  cat "$logs/release_builds.txt"
  echo "The release builds failed (see above)." >&2
  status=1
fi
stage

# The table of stages: the fuzzers ran beside the Windows build, the release builds beside all.
echo
touch "$logs/release_builds_time.txt"
sed -e '/^windows build /r '"$logs/fuzzers.txt" -e '/^release /r '"$logs/release_builds_time.txt" \
  "$logs/stages.txt" |
  awk '{ seconds = $NF; $NF = ""; printf "%-26s %5d s\n", $0, seconds }'
printf '%-26s %5d s\n' "whole run" "$SECONDS"

# One closing line for both runs: each CTest test is a test program with all its cases.
awk '/tests passed, [0-9]+ tests failed out of/ {
       total += $NF; failed += $4
     }
     END { printf "%d test programs passed, %d failed\n", total - failed, failed }' \
  "$logs/native.txt" "$logs/windows.txt"
exit "$status"
