#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// What a journal holds for checking a run.
struct JournalContents {
  std::vector<TypedContact> contacts;  // its lines whose "what" is "contact"
  // Its "undelivered" and "refused" lines about contacts (not those about a band, mode or
  // command line): contacts that never reached their logger whole.
  std::vector<UndeliveredContact> undelivered;
  std::string startLine;           // the run's start line as written; empty when none
  std::vector<std::string> notes;  // what the reader passed over on purpose
};

// Reads a journal. A text that is not a whole journal (see ReadJournal), or a time outside the
// years 1900 to 9999, throws UnusableInput naming file and line; a byte-order mark and a last line
// cut by a crash are left out and noted.
JournalContents ReadJournalContacts(std::string_view text, const std::string& file);

}  // namespace reconcile
