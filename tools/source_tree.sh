# Sourced by the scripts run from the top of the tree: what they need to know of it, for a git
# checkout and for a downloaded source archive alike.

# Whether the tree is a git checkout of its own (not merely a folder inside some other one).
in_git_checkout() {
  [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]
}

# Exports SOURCE_DATE_EPOCH, the time every file of the release gets: as the environment sets it,
# else the last commit's; a tree without git must be given it, and exits with a message if not.
export_source_date_epoch() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ] && in_git_checkout; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
  fi
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$0: this tree is not a git checkout with a commit, so the release's file times cannot" \
      "be taken from it. Set SOURCE_DATE_EPOCH to the release's time in seconds since" \
      "1970-01-01 UTC, for example: SOURCE_DATE_EPOCH=$(date +%s) $0" >&2
    exit 2
  fi
  if ! [[ $SOURCE_DATE_EPOCH =~ ^[0-9]{1,11}$ ]]; then
    echo "$0: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 UTC, not" \
      "\"$SOURCE_DATE_EPOCH\"." >&2
    exit 2
  fi
  export SOURCE_DATE_EPOCH
}
