#include "journal/newest_journal.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/text.h"
#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "journal/journal_reader.h"

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "20261218-010203" and the attempt of a name JournalFileName makes; nothing for another name.
struct NameTime {
  std::string digits;
  int attempt = 1;
  std::string name;
};

std::optional<NameTime> ReadName(const std::string& name) {
  std::string_view rest = name;
  if (rest.size() < 4 || !EqualsIgnoringAsciiCase(rest.substr(rest.size() - 4), ".csv")) {
    return std::nullopt;
  }
  rest.remove_suffix(4);
  if (rest.size() < 15 || !AllDigits(rest.substr(0, 8)) || rest[8] != '-' ||
      !AllDigits(rest.substr(9, 6))) {
    return std::nullopt;
  }
  NameTime time{std::string(rest.substr(0, 15)), 1, name};
  rest.remove_prefix(15);
  if (rest.empty()) return time;
  // A second attempt in the same second is "-2"; more digits than a run could need are not ours.
  if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-' || !AllDigits(rest.substr(1))) {
    return std::nullopt;
  }
  time.attempt = std::stoi(std::string(rest.substr(1)));
  return time;
}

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
    if (auto time = ReadName(name)) journals.push_back(std::move(*time));
  }
  std::sort(journals.begin(), journals.end(), [](const NameTime& a, const NameTime& b) {
    return a.digits != b.digits ? a.digits > b.digits : a.attempt > b.attempt;
  });
  for (const NameTime& journal : journals) {
    const std::string path = folder + journal.name;
    const std::optional<std::string> head = readHead(path);
    if (!head) continue;
    if (const auto start = StartTime(*head)) return FoundJournal{path, Shown(*start)};
  }
  return std::nullopt;
}
