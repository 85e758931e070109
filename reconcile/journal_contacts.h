#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// The contacts typed in a journal: its lines whose "what" is "contact". A text that is not a
// whole journal (see ReadJournal) throws UnusableInput naming file and line.
std::vector<TypedContact> ReadJournalContacts(std::string_view text, const std::string& file);

}  // namespace reconcile
