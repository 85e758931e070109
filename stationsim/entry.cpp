/*
 * Decides what a typed line means by comparing it with fixed word lists, and splits a contact's
 * text into callsign and exchange. The splitting functions return views into the caller's text,
 * which must outlive them, while ClassifyEntry returns its own copy.
 */
#include "stationsim/entry.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace stationsim {

namespace {

constexpr std::array<std::string_view, 6> kBands = {"160", "80", "40", "20", "15", "10"};
constexpr std::array<std::string_view, 2> kModes = {"SSB", "CW"};
constexpr std::array<std::string_view, 4> kCommands = {kNoSync, kSync, kClearLog, kExit};

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

bool EndsWithCommand(std::string_view text) {
  return std::any_of(kCommands.begin(), kCommands.end(),
                     [text](std::string_view command) { return text.ends_with(command); });
}

}  // namespace

std::string_view EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::Empty: return "empty";
    case EntryKind::Contact: return "contact";
    case EntryKind::Band: return "band";
    case EntryKind::Mode: return "mode";
    case EntryKind::Command: return "command";
    case EntryKind::CutOff: return "cutoff";
    case EntryKind::Dropped: return "dropped";
  }
  // Reached only for a value outside the enumeration.
  return "unknown";
}

Entry ClassifyEntry(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  EntryKind kind = EntryKind::Contact;
  // The order of the tests matters: a whole command also ends with a command, so the exact
  // comparison must come before EndsWithCommand, or "SYNC" would be a cut-off entry. Dropped is
  // not among the results.
  if (text.empty()) {
    kind = EntryKind::Empty;
  } else if (IsOneOf(text, kBands)) {
    kind = EntryKind::Band;
  } else if (IsOneOf(text, kModes)) {
    kind = EntryKind::Mode;
  } else if (IsOneOf(text, kCommands)) {
    kind = EntryKind::Command;
  } else if (EndsWithCommand(text)) {
    kind = EntryKind::CutOff;
  }
  return {kind, std::string(text)};
}

FirstWord SplitFirstWord(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    return {text, {}};
  }
  // The rest still starts with the blank that was found, and trimming removes it: "K1ABC 599 05"
  // gives "K1ABC" and "599 05".
  return {text.substr(0, blank), TrimBlanks(text.substr(blank))};
}

ContactText SplitContact(std::string_view text) {
  const FirstWord split = SplitFirstWord(text);
  return {split.word, split.rest};
}

}  // namespace stationsim
