#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/pace.h"
#include "reconcile/contacts.h"

namespace reconcile {

// What a journal holds for checking a run.
struct JournalContents {
  // Its lines whose "what" is "contact", each with the band and mode its station's last "band" and
  // "mode" lines since the start named ("corrected" and "dupe" lines are notes beside them), and
  // the exchange of the "exchange" line of its station and callsign right before its contact line
  // of that station: the entry as typed, "K1ABC 599 05", whose words after the first are the
  // exchange.
  std::vector<TypedContact> contacts;
  std::vector<AbandonedEntry> abandoned;  // its "abandoned" lines
  // Its "undelivered" and "refused" lines about contacts (not those about a band, mode or
  // command line): contacts that never reached their logger whole.
  std::vector<UndeliveredContact> undelivered;
  std::string startLine;           // the run's start line as written; empty when none
  std::vector<std::string> notes;  // what the reader passed over on purpose
  // What a replay's start line says was replayed, "cqww.log, b.log at x2" (the speed only when not
  // 1); empty for a run of no replay, or when its replay fields cannot be read.
  std::string replayed;
};

// Reads a journal. A text that is not a whole journal (see ReadJournal), or a time outside the
// years 1900 to 9999, throws UnusableInput naming file and line; a byte-order mark and a last line
// cut by a crash are left out and noted. The pace is told the bytes gone through.
JournalContents ReadJournalContacts(std::string_view text, const std::string& file,
                                    const Pace& pace = {});

// The stations a journal's contacts were typed at, sorted: read line by line without holding the
// journal, so that a journal of days is quick. Throws UnusableInput as ReadJournalContacts does.
std::vector<std::string> TypingStations(std::string_view text, const std::string& file);

}  // namespace reconcile
