#include "journal/newest_journal.h"

#include <algorithm>
#include <string_view>

#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "journal/journal_reader.h"

namespace {

// A journal's name and what the name tells of it.
struct NameTime {
  JournalFileNameParts parts;
  std::string name;
};

// The start line's time when the text is a journal that opens with one.
std::optional<std::int64_t> StartTime(const std::string& head) {
  std::optional<JournalEntry> first;
  try {
    ScanJournal(head, [&first](JournalEntry& entry) {
      if (!first) first = std::move(entry);
    });
  } catch (const JournalReadError&) {
    // A head cut inside a quoted field past the first line is still a journal.
  }
  if (!first || first->what != kJournalStart) return std::nullopt;
  return first->utcMs;
}

std::string Shown(std::int64_t utcMs) {
  std::string text = UtcIsoText(utcMs).substr(0, 19);
  text[10] = ' ';
  return text + " UTC";
}

}  // namespace

std::optional<FoundJournal> NewestRunJournal(const std::string& folder,
                                             const std::vector<std::string>& names,
                                             const JournalHeadReader& readHead) {
  std::vector<NameTime> journals;
  for (const std::string& name : names) {
    if (auto parts = ReadJournalFileName(name)) journals.push_back({std::move(*parts), name});
  }
  std::sort(journals.begin(), journals.end(), [](const NameTime& a, const NameTime& b) {
    return a.parts.timeDigits != b.parts.timeDigits ? a.parts.timeDigits > b.parts.timeDigits
                                                    : a.parts.attempt > b.parts.attempt;
  });
  for (const NameTime& journal : journals) {
    const std::string path = folder + journal.name;
    const std::optional<std::string> head = readHead(path);
    if (!head) continue;
    if (const auto start = StartTime(*head)) return FoundJournal{path, Shown(*start)};
  }
  return std::nullopt;
}
