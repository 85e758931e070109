#include "reconcile/journal_contacts.h"

#include <utility>

#include "engine/typing_event.h"
#include "journal/journal_reader.h"

namespace reconcile {

JournalContacts ReadJournalContacts(std::string_view text, const std::string& file) {
  std::vector<JournalEntry> entries;
  try {
    entries = ReadJournal(text);
  } catch (const JournalReadError& error) {
    throw UnusableInput(file, error.Line(), error.what());
  }
  JournalContacts contacts;
  for (JournalEntry& entry : entries) {
    if (entry.what == TypingEventName(TypingEvent::Contact)) {
      contacts.typed.push_back({entry.utcMs, std::move(entry.station), std::move(entry.text)});
    } else if (entry.what == TypingEventName(TypingEvent::Refused) && !IsLineNote(entry.text)) {
      contacts.undelivered.push_back(
          {entry.utcMs, std::move(entry.station), true, std::move(entry.text), ""});
    } else if (entry.what == TypingEventName(TypingEvent::Undelivered) && !IsLineNote(entry.text)) {
      const std::string_view callsign = UndeliveredCallsign(entry.text);
      const std::string_view delivered =
          std::string_view(entry.text)
              .substr(std::min(entry.text.size(), callsign.size() + kDeliveredKey.size()));
      contacts.undelivered.push_back({entry.utcMs, std::move(entry.station), false,
                                      std::string(callsign), std::string(delivered)});
    }
  }
  return contacts;
}

}  // namespace reconcile
