/*
 * Turns a journal's text into what a check needs: contacts, abandoned entries and contacts that
 * did not reach their logger whole. ReadJournalContacts has the text parsed into entries first,
 * then walks them in order, keeping for each station the band, mode and exchange its earlier lines
 * set, so that a contact line takes what stands at that point. TypingStations shares the checks
 * but scans entry by entry and keeps only station names. Both pass a JournalReadError on as
 * UnusableInput with the file's name.
 */
#include "reconcile/journal_contacts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "base/text.h"
#include "engine/typing_event.h"
#include "journal/journal_format.h"
#include "journal/journal_reader.h"
#include "reconcile/bands.h"
#include "reconcile/printable.h"

namespace reconcile {

namespace {

// What each station was on, from the band and mode lines typed so far, and the exchange of the
// entry whose contact line comes next.
struct StationSetting {
  InternedText band;
  InternedText mode;
  // Callsign the waiting exchange was typed for; the station's next contact line empties both, so
  // an exchange serves one contact at most.
  std::string exchangeCall;
  InternedText exchange;
};

std::string ReplayedText(std::string_view startText) {
  const std::optional<JournalReplay> replay = ReadJournalReplay(startText);
  if (!replay) return {};
  std::string text;
  for (const std::string& name : replay->names) {
    if (!text.empty()) text += ", ";
    text += Printable(name);
  }
  // The speed is compared as text: only "1" itself goes unsaid.
  if (replay->speed != "1") text += " at x" + replay->speed;
  return text;
}

// The callsign an exchange line's entry begins with.
std::string_view CallOf(std::string_view entry) { return entry.substr(0, entry.find(' ')); }

// The exchange of an exchange line's text, the entry as typed: what follows the callsign.
std::string_view ExchangeOf(std::string_view entry) {
  // The cut starts at the blank itself and is then trimmed: "K1ABC 599 05" has its blank at 5, and
  // " 599 05" becomes "599 05". An entry of a callsign alone has no exchange.
  const std::size_t blank = entry.find(' ');
  return blank == std::string_view::npos ? std::string_view() : TrimBlanks(entry.substr(blank));
}

// A journal's time must fall in the years the reports can show.
void CheckYears(const JournalEntry& entry, const std::string& file) {
  if (!InReadableYears(entry.utcMs)) {
    throw UnusableInput(file, entry.line,
                        "the time '" + entry.time + "' is not in the years 1900 to 9999");
  }
}

}  // namespace

JournalContents ReadJournalContacts(std::string_view text, const std::string& file,
                                    const Pace& pace) {
  std::vector<JournalEntry> entries;
  JournalSkipped skipped;
  try {
    entries = ReadJournal(text, &skipped, pace);
  } catch (const JournalReadError& error) {
    throw UnusableInput(file, error.Line(), error.what());
  }
  JournalContents journal;
  if (skipped.byteOrderMark) {
    journal.notes.push_back(file + " begins with a UTF-8 byte-order mark; read without it");
  }
  if (skipped.cutLine > 0) {
    journal.notes.push_back(file + ": the last line (" + std::to_string(skipped.cutLine) +
                            ") has no line end, as when a crash cuts it; left out");
  }
  // Counted beforehand so that the contacts are allocated once instead of growing step by step.
  journal.contacts.reserve(static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const JournalEntry& entry) {
        return entry.what == TypingEventName(TypingEvent::Contact);
      })));
  std::map<std::string, StationSetting, std::less<>> setting;
  std::size_t taken = 0;
  for (JournalEntry& entry : entries) {
    // The text is parsed by now, so the pace gets the full size each time; these calls only keep
    // it informed during the second pass.
    if (pace && ++taken % kPaceEvery == 0) {
      pace(static_cast<std::int64_t>(text.size()));
    }
    CheckYears(entry, file);
    if (entry.what == TypingEventName(TypingEvent::Contact)) {
      // Looked up before the station's name is moved out below. A station with no band or mode
      // line so far gets empty ones.
      StationSetting& on = setting[entry.station];
      // An exchange line belongs to the station's next contact line, of its callsign. Not by
      // time: each line is stamped as written, and the two may fall in different milliseconds.
      const InternedText exchange = on.exchangeCall == entry.text ? on.exchange : InternedText();
      // Dropped even when the callsign differed: after an exchange for K1ABC and a contact with
      // W1AW, a later K1ABC contact gets no exchange.
      on.exchangeCall.clear();
      on.exchange = {};
      journal.contacts.push_back({entry.utcMs, std::move(entry.station), std::move(entry.text),
                                  on.band, on.mode, exchange});
    } else if (entry.what == TypingEventName(TypingEvent::Exchange)) {
      StationSetting& on = setting[entry.station];
      // Both are copied out of the entry's text; a second exchange line before the contact
      // replaces the first.
      on.exchangeCall = CallOf(entry.text);
      on.exchange = ExchangeOf(entry.text);
    } else if (entry.what == TypingEventName(TypingEvent::Band)) {
      // A text BandName does not know is kept as typed, so the contact still carries what the
      // operator entered.
      const std::string_view name = BandName(entry.text);
      setting[entry.station].band = name.empty() ? std::string_view(entry.text) : name;
    } else if (entry.what == TypingEventName(TypingEvent::Mode)) {
      setting[entry.station].mode = entry.text;
    } else if (entry.what == TypingEventName(TypingEvent::Abandoned)) {
      journal.abandoned.push_back({entry.utcMs, std::move(entry.station), std::move(entry.text)});
    } else if (entry.what == TypingEventName(TypingEvent::Refused) && !IsLineNote(entry.text)) {
      // The whole text of a refused line goes where an undelivered line's callsign goes, with
      // nothing delivered.
      journal.undelivered.push_back(
          {entry.utcMs, std::move(entry.station), true, std::move(entry.text), ""});
    } else if (entry.what == TypingEventName(TypingEvent::Undelivered) && !IsLineNote(entry.text)) {
      const std::string_view callsign = UndeliveredCallsign(entry.text);
      // What follows the callsign and the key is the part delivered. The bound matters when the
      // text ends at the callsign: substr with a start past the end would throw, while a start at
      // the end gives an empty part.
      const std::string_view delivered =
          std::string_view(entry.text)
              .substr(std::min(entry.text.size(), callsign.size() + kDeliveredKey.size()));
      journal.undelivered.push_back({entry.utcMs, std::move(entry.station), false,
                                     std::string(callsign), std::string(delivered)});
    } else if (entry.what == kJournalStart) {
      setting.clear();  // a new run names its bands and modes again
      // The first start line stands for the journal; later ones only clear the settings, waiting
      // exchanges included.
      if (journal.startLine.empty()) {
        journal.startLine = JournalLineText(entry.time, entry.station, entry.what, entry.text);
        journal.replayed = ReplayedText(entry.text);
      }
    }
  }
  return journal;
}

std::vector<std::string> TypingStations(std::string_view text, const std::string& file) {
  std::set<std::string, std::less<>> stations;
  try {
    ScanJournal(text, [&](JournalEntry& entry) {
      // Checked for entries of whatever kind, so a bad time on a band line is refused here too.
      CheckYears(entry, file);
      if (entry.what == TypingEventName(TypingEvent::Contact) &&
          !stations.contains(entry.station)) {
        stations.insert(std::move(entry.station));
      }
    });
  } catch (const JournalReadError& error) {
    throw UnusableInput(file, error.Line(), error.what());
  }
  return {stations.begin(), stations.end()};
}

}  // namespace reconcile
