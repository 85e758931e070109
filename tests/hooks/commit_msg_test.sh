#!/usr/bin/env bash
# The commit-msg hook against a table of messages it takes and refuses.
set -uo pipefail
hook="$(cd "$(dirname "$0")/../.." && pwd)/.githooks/commit-msg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

long=$(printf 'x%.0s' $(seq 72))  # 72 characters
failed=0
# check EXPECTED NAME MESSAGE: EXPECTED is take or refuse.
check() {
  printf '%s' "$3" >"$work/message"
  if sh "$hook" "$work/message" 2>/dev/null; then got=take; else got=refuse; fi
  if [ "$got" != "$1" ]; then
    echo "FAILED: $2: the hook would $got it"
    failed=1
  fi
}

check take "a subject alone" $'Board: show the rate\n'
check take "72 characters" "$long"
check take "72 characters, not bytes" "Läuft: ${long:8}"
check take "a body after a blank line" $'Board: show the rate\n\nWhy it matters.\n'
check take "comment lines git drops" $'Board: show the rate\n# Please enter the commit message\n'
check take "git's merge message" "Merge branch 'h26-a-branch-with-a-very-long-name-that-goes-on' into main-line"
check take "git's remote merge message" "Merge remote-tracking branch 'origin/main'"
check take "fixup! of a 72-character subject" "fixup! $long"
check take "squash! fixup! of one" "squash! fixup! $long"
check take "a scissors cut" $'Subject\n# ------------------------ >8 ------------------------\nnot part\n'
check refuse "73 characters" "${long}y"
check refuse "no blank line before the body" $'Board: show the rate\nWhy it matters.\n'
check refuse "a long merge subject written by hand" "Merge the pacing work, with the stall notes and the new benchmarks for rates"
check refuse "fixup! of a too long subject" "fixup! ${long}y"

if [ "$failed" = 0 ]; then echo "commit-msg: every message of the table taken or refused as expected"; fi
exit "$failed"
