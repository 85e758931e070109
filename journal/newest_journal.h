#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The journal a check offers when no run of this process began one: the newest journal of a run in
// the journal folder.

struct FoundJournal {
  std::string path;
  std::string begun;  // the start line's time as the window shows it: "2026-12-18 01:02:03 UTC"
};

// Gives the first bytes of a file, enough for its header and start line; nothing when it cannot
// be read.
using JournalHeadReader = std::function<std::optional<std::string>(const std::string& path)>;

// Of the names of the files in folder (which ends with a separator), those JournalFileName makes,
// newest first (the time in the name, then the attempt): the first whose beginning is a journal
// opening with a start line. Journals of commands typed between runs, and files that cannot be
// read, are passed over. Nothing when none is a run's.
std::optional<FoundJournal> NewestRunJournal(const std::string& folder,
                                             const std::vector<std::string>& names,
                                             const JournalHeadReader& readHead);
