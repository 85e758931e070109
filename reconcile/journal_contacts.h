#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// What a journal says of its contacts: those typed whole (its "contact" lines) and those that
// never reached their logger whole (its "undelivered" and "refused" lines about contacts, not the
// ones about a band, mode or command line).
struct JournalContacts {
  std::vector<TypedContact> typed;
  std::vector<UndeliveredContact> undelivered;
};

// A text that is not a whole journal (see ReadJournal) throws UnusableInput naming file and line.
JournalContacts ReadJournalContacts(std::string_view text, const std::string& file);

}  // namespace reconcile
