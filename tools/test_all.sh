#!/usr/bin/env bash
# Checks the format of the sources, builds both presets and runs every test: the portable core
# natively under the sanitizers, the Windows programs under Wine on a virtual X display, and the
# release check.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)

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
if ! python3 tools/check_layers.py >"$logs/layers.txt"; then
  cat "$logs/layers.txt"
  echo "docs/architecture.md's layer table differs from the includes (see above)." >&2
  exit 1
fi
echo "Layers: every folder includes what the layer table says."

cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" | tee "$logs/native.txt"

# Every fuzz target for about 15 s, from its corpus in the tree when it has one (new inputs go to
# a scratch folder, not into the tree); any finding fails the run.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer")
  corpus=()
  if [ -d "tests/fuzz/corpus/$name" ]; then
    mkdir -p "$logs/$name-corpus"
    corpus=("$logs/$name-corpus" "tests/fuzz/corpus/$name")
  fi
  if ! "$fuzzer" -max_total_time=15 -artifact_prefix="$logs/$name-" "${corpus[@]}" \
    >"$logs/$name.txt" 2>&1; then
    tail -n 30 "$logs/$name.txt"
    echo "$name found a failing input: see $logs/$name-*"
    exit 1
  fi
  echo "$name: $(grep -E '^Done [0-9]+ runs' "$logs/$name.txt")"
done

cmake --preset windows
cmake --build --preset windows -j "$jobs"
source tools/wine_env.sh
echo "Wine prefix: $WINEPREFIX"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows | tee "$logs/windows.txt" || status=$?
wineserver -k 2>/dev/null || true

# The release: two builds compared, the zip unpacked, the installer tried in a fresh prefix.
bash tools/check_release.sh | tee "$logs/release.txt" || status=$?

# One closing line for both runs.
awk '/tests passed, [0-9]+ tests failed out of/ {
       total += $NF; failed += $4
     }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$logs/native.txt" "$logs/windows.txt"
exit "$status"
