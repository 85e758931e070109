#pragma once

#include <optional>
#include <string>

#include "journal/newest_journal.h"

// NewestRunJournal over the journal folder (ending with a separator) on Win32: its files listed
// with FindFirstFileA, and each one's beginning read while another Vorkaple may still write it.
std::optional<FoundJournal> FindNewestRunJournal(const std::string& folder);
