#include "reconcile/journal_contacts.h"

#include <utility>

#include "journal/journal_reader.h"

namespace reconcile {

std::vector<TypedContact> ReadJournalContacts(std::string_view text, const std::string& file) {
  std::vector<JournalEntry> entries;
  try {
    entries = ReadJournal(text);
  } catch (const JournalReadError& error) {
    throw UnusableInput(file, error.Line(), error.what());
  }
  std::vector<TypedContact> contacts;
  for (JournalEntry& entry : entries) {
    if (entry.what == "contact") {
      contacts.push_back({entry.utcMs, std::move(entry.station), std::move(entry.text)});
    }
  }
  return contacts;
}

}  // namespace reconcile
