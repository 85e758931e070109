/*
 * Turns the summary and results of a check into the plain text report, and supplies the sentences
 * and word lists it is built from. TextReport first measures the label and station columns, then
 * writes the summary line, the table of counts, a section for each kind of finding that occurs,
 * the notes and at last the delivery text. Within a section the logs follow the order of the
 * results. Text from logs and journals passes through Printable before it is measured or written,
 * so that a control character in it can't break a line or shift a column.
 */
#include "reconcile/text_report.h"

#include <algorithm>
#include <cstdio>

#include "base/utc_time.h"
#include "reconcile/delivery.h"
#include "reconcile/printable.h"

namespace reconcile {

namespace {

// Callsigns of up to 12 bytes line up; a longer one is written whole and pushes the rest of its
// line to the right.
constexpr std::size_t kCallWidth = 12;

// The ways a log fails a typed contact, in the order of the table's columns: the reports' verdicts
// and legends are made from these words.
struct ContactFault {
  std::string_view word;
  // A plain function pointer, which a lambda without captures converts to, so that the table can
  // be constexpr.
  std::int64_t (*count)(const LogResult&);
};
// Has a name because ContactFaults compares with it to leave this fault out when no exchanges were
// typed.
constexpr std::string_view kAnotherExchange = "logged with another exchange";
constexpr ContactFault kContactFaults[] = {
    {"missing", [](const LogResult& result) { return result.MissingCount(); }},
    {"garbled", [](const LogResult& result) { return result.GarbledCount(); }},
    {"misfiled", [](const LogResult& result) { return result.MisfiledCount(); }},
    {kAnotherExchange, [](const LogResult& result) { return result.ExchangeCount(); }},
    {"doubled", [](const LogResult& result) { return result.doubled; }},
};

// Widths count bytes. The test comes before the subtraction because both sizes are unsigned: a
// part of 15 bytes in a width of 12 would otherwise ask for a huge number of spaces. A part of 4
// bytes gets 8.
void AppendPadded(std::string& text, std::string_view part, std::size_t width) {
  text.append(part);
  text.append(width > part.size() ? width - part.size() : 0, ' ');
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string padded;
  AppendPadded(padded, text, width);
  return padded;
}

// The columns a missing and a garbled contact's line begin with: when, where and what was typed.
// Lines are appended in place: a report can list a million of them.
void AppendTyped(std::string& text, const TypedContact& contact, std::size_t stationWidth) {
  text.append("  ");
  AppendUtcIsoText(text, SplitUtcMs(contact.utcMs));
  text.append("  ");
  AppendPadded(text, Printable(contact.station), stationWidth);
  text.append("  ");
  AppendPadded(text, Printable(contact.call), kCallWidth);
  text.append("  ");
}

// What a list left out of a log (--list), after its lines.
void AppendUnlisted(std::string& text, std::int64_t unlisted, const std::string& label) {
  // Zero writes nothing, so the sections can call this after each log without a test of their own.
  if (unlisted > 0) {
    text.append("  and ").append(std::to_string(unlisted)).append(" more in ").append(label);
    text.append(", not listed\n");
  }
}

// The rest of a log's table row after its label and station. The widths must match the heading in
// TextReport: 8 for misfiled and exchange, 7 for the others, each after one space.
std::string Numbers(const LogResult& result, bool exchanges) {
  // Five numbers of at most 20 characters, each after a space, need 105 bytes and the closing
  // null, so none is cut off.
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, " %7lld %7lld %7lld %7lld %8lld",
                static_cast<long long>(result.typed), static_cast<long long>(result.found),
                static_cast<long long>(result.MissingCount()),
                static_cast<long long>(result.GarbledCount()),
                static_cast<long long>(result.MisfiledCount()));
  std::string text = numbers;
  if (exchanges) {
    // A dash tells a log whose exchanges could not be compared from one where none differed, which
    // shows 0.
    std::snprintf(numbers, sizeof numbers, " %8s",
                  result.exchangeUnchecked ? "-" : std::to_string(result.ExchangeCount()).c_str());
    text += numbers;
  }
  std::snprintf(numbers, sizeof numbers, " %7lld %7lld %7lld\n",
                static_cast<long long>(result.doubled), static_cast<long long>(result.extra),
                static_cast<long long>(result.unread.size()));
  return text + numbers;
}

}  // namespace

// The faults a check can name: without exchanges these are missing, garbled, misfiled and doubled.
std::vector<std::string_view> ContactFaults(bool exchanges) {
  std::vector<std::string_view> words;
  for (const ContactFault& fault : kContactFaults) {
    if (exchanges || fault.word != kAnotherExchange) words.push_back(fault.word);
  }
  return words;
}

// A word is taken once if at least one log counts more than zero, in the order of the table above
// and not of the logs. The words are views of string literals, so they stay valid after the
// return.
std::vector<std::string_view> ContactFaultsIn(const std::vector<LogResult>& results) {
  std::vector<std::string_view> words;
  for (const ContactFault& fault : kContactFaults) {
    if (std::any_of(results.begin(), results.end(),
                    [&fault](const LogResult& result) { return fault.count(result) > 0; })) {
      words.push_back(fault.word);
    }
  }
  return words;
}

// The conjunction stands in place of the last comma: missing, garbled and doubled with "or" give
// "missing, garbled or doubled". A single word stands alone, and no words give an empty text.
std::string ListedWords(const std::vector<std::string_view>& words, std::string_view conjunction) {
  std::string listed;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at + 1 == words.size() && at > 0) {
      listed.append(" ").append(conjunction).append(" ");
    } else if (at > 0) {
      listed.append(", ");
    }
    listed.append(words[at]);
  }
  return listed;
}

// Without exchanges this reads "Nothing is missing, garbled, misfiled or doubled."
std::string NothingFaultyLine(bool exchanges) {
  return "Nothing is " + ListedWords(ContactFaults(exchanges), "or") + ".";
}

// An empty band or mode shows as a dash, so that the other one can't be taken for it.
std::string BandAndMode(const std::string& band, const std::string& mode) {
  return Printable(band.empty() ? "-" : band) + " " + Printable(mode.empty() ? "-" : mode);
}

// One log with typed exchanges is enough to give the whole table its exchange column.
bool ExchangesTyped(const std::vector<LogResult>& results) {
  return std::any_of(results.begin(), results.end(),
                     [](const LogResult& result) { return result.typedExchanges > 0; });
}

std::string ExchangeText(const ExchangeContact& contact) {
  const std::string& logged = contact.logged.exchange;
  // An empty exchange is spelled out as "nothing", or the text would break off after "logged".
  return "typed " + Printable(contact.typed.exchange) + ", logged " +
         (logged.empty() ? "nothing" : Printable(logged));
}

std::string ExchangeUncheckedText(const LogResult& result) {
  const std::string at = result.station.empty() ? "" : " at " + Printable(result.station);
  return std::to_string(result.typedExchanges) +
         " contacts typed with an exchange, but no record holds an exchange field (RST_RCVD, SRX, "
         "SRX_STRING, CQZ, ...): the exchange could not be checked" +
         at;
}

std::string SummaryLine(const CheckSummary& summary, std::size_t logs) {
  return std::to_string(logs) + (logs == 1 ? " log" : " logs") + " checked against " +
         std::to_string(summary.typedContacts) + " typed contacts from " +
         std::to_string(summary.journals.size()) +
         (summary.journals.size() == 1 ? " journal" : " journals") +
         (summary.question == Question::Own ? ", each log against its own station's"
                                            : ", each log against all of them") +
         ", tolerance " + std::to_string(summary.toleranceMs / 1000) + " s";
}

// Shows the first kUnreadShown records and sums up the rest in one line, so that a log full of
// unreadable records can't swamp the report. Three records beyond that number end the list with
// "and 3 more".
std::vector<std::string> UnreadLines(const LogResult& result) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < result.unread.size() && at < kUnreadShown; ++at) {
    lines.push_back("line " + std::to_string(result.unread[at].line) + ": " +
                    Printable(result.unread[at].why));
  }
  if (result.unread.size() > kUnreadShown) {
    lines.push_back("and " + std::to_string(result.unread.size() - kUnreadShown) + " more");
  }
  return lines;
}

// The notes of the check come first, then one for each log with lengths given in characters. When
// there are none, TextReport leaves out the heading too.
std::vector<std::string> Notes(const CheckSummary& summary, const std::vector<LogResult>& results) {
  std::vector<std::string> notes;
  for (const std::string& note : summary.notes) {
    notes.push_back(Printable(note));
  }
  for (const LogResult& result : results) {
    if (result.characterLengths > 0) {
      notes.push_back(Printable(result.label) + ": " + std::to_string(result.characterLengths) +
                      (result.characterLengths == 1 ? " field gives" : " fields give") +
                      " its length in characters, not bytes; read by characters");
    }
  }
  return notes;
}

std::string TextReport(const CheckSummary& summary, const std::vector<LogResult>& results) {
  // The columns are never narrower than their headings, "log" with 3 bytes and "station" with 7.
  std::size_t labelWidth = 3;
  std::size_t stationWidth = 7;
  for (const LogResult& result : results) {
    // Measured as shown, not as stored: a tab is one byte in the label but two as its escape.
    labelWidth = std::max(labelWidth, Printable(result.label).size());
    stationWidth = std::max(stationWidth, Printable(result.station).size());
  }
  std::string text = SummaryLine(summary, results.size()) + "\n\n";
  // Decided once over all logs, as the heading and every row must agree on whether the column is
  // there.
  const bool exchanges = ExchangesTyped(results);
  char head[128];
  std::snprintf(head, sizeof head, " %7s %7s %7s %7s %8s%s %7s %7s %7s\n", "typed", "found",
                "missing", "garbled", "misfiled", exchanges ? " exchange" : "", "doubled", "extra",
                "unread");
  text += Padded("log", labelWidth) + "  " + Padded("station", stationWidth) + head;
  for (const LogResult& result : results) {
    text += Padded(Printable(result.label), labelWidth) + "  " +
            Padded(Printable(result.station), stationWidth) + Numbers(result, exchanges);
  }

  // Found out before any section is written, so that a heading stands once above the lines of all
  // logs, and is left out when the count is zero in each of them.
  bool anyMissing = false;
  bool anyGarbled = false;
  bool anyMisfiled = false;
  bool anyPartial = false;
  bool anyExchange = false;
  bool anyUnchecked = false;
  bool anyUnread = false;
  for (const LogResult& result : results) {
    anyMissing = anyMissing || result.MissingCount() > 0;
    anyGarbled = anyGarbled || result.GarbledCount() > 0;
    anyMisfiled = anyMisfiled || result.MisfiledCount() > 0;
    anyPartial = anyPartial || result.PartialEntryCount() > 0;
    anyExchange = anyExchange || result.ExchangeCount() > 0;
    anyUnchecked = anyUnchecked || result.exchangeUnchecked;
    anyUnread = anyUnread || !result.unread.empty();
  }
  std::size_t lines = 0;
  for (const LogResult& result : results) {
    lines += result.missing.size() + result.garbled.size() + result.misfiled.size() +
             result.exchange.size();
  }
  // The indent, 24 bytes for the time, the station, two padded columns, the label and the line
  // end, with the gaps between them. A station width of 7 and a label width of 3 make 69, the
  // length of a garbled line whose callsigns fit their columns. Missing lines are shorter and
  // misfiled ones longer, so this is an estimate: the text still grows if it falls short.
  const std::size_t lineWidth =
      2 + 24 + 2 + stationWidth + 2 + 2 * (kCallWidth + 2) + labelWidth + 1;
  text.reserve(text.size() + lines * lineWidth);
  if (anyMissing) {
    text += "\nMissing (time typed, station typed at, callsign, log):\n";
    for (const LogResult& result : results) {
      // Made once for each log rather than for each contact, as the lists can be long.
      const std::string label = Printable(result.label);
      for (const TypedContact& contact : result.missing) {
        AppendTyped(text, contact, stationWidth);
        text.append(label).append("\n");
      }
      // Stands outside the inner loop, so what was left out is told even for a log whose own list
      // is empty.
      AppendUnlisted(text, result.unlisted.missing, label);
    }
  }
  if (anyGarbled) {
    text += "\nGarbled (time typed, station typed at, callsign, as logged, log):\n";
    for (const LogResult& result : results) {
      const std::string label = Printable(result.label);
      for (const GarbledContact& garbled : result.garbled) {
        AppendTyped(text, garbled.typed, stationWidth);
        AppendPadded(text, Printable(garbled.logged.call), kCallWidth);
        text.append("  ").append(label).append("\n");
      }
      AppendUnlisted(text, result.unlisted.garbled, label);
    }
  }
  if (anyMisfiled) {
    text += "\nMisfiled (time typed, station typed at, callsign, typed on, logged on, log):\n";
    for (const LogResult& result : results) {
      const std::string label = Printable(result.label);
      for (const MisfiledContact& misfiled : result.misfiled) {
        AppendTyped(text, misfiled.typed, stationWidth);
        // Band and mode share one column, first as typed and then as logged, so that a difference
        // in either shows side by side.
        AppendPadded(text, BandAndMode(misfiled.typed.band, misfiled.typed.mode), kCallWidth);
        text.append("  ");
        AppendPadded(text, BandAndMode(misfiled.logged.band, misfiled.logged.mode), kCallWidth);
        text.append("  ").append(label).append("\n");
      }
      AppendUnlisted(text, result.unlisted.misfiled, label);
    }
  }
  if (anyExchange) {
    text += "\nAnother exchange (time typed, station typed at, callsign, exchange, log):\n";
    for (const LogResult& result : results) {
      const std::string label = Printable(result.label);
      for (const ExchangeContact& contact : result.exchange) {
        AppendTyped(text, contact.typed, stationWidth);
        // Not padded, so the label after it doesn't line up from one line to the next.
        text.append(ExchangeText(contact)).append("  ").append(label).append("\n");
      }
      AppendUnlisted(text, result.unlisted.exchange, label);
    }
  }
  if (anyUnchecked) {
    text += "\nExchange not checked:\n";
    for (const LogResult& result : results) {
      if (result.exchangeUnchecked) {
        text += "  " + Printable(result.label) + ": " + ExchangeUncheckedText(result) + "\n";
      }
    }
  }
  if (anyPartial) {
    text +=
        "\nPartial entry logged, counted as extra (time taken back, station, entry, time logged, "
        "log):\n";
    for (const LogResult& result : results) {
      const std::string label = Printable(result.label);
      for (const PartialEntryLogged& partial : result.partialEntries) {
        // AppendTyped doesn't fit here: an abandoned entry has a text instead of a callsign, and
        // the line shows two times, when the entry was taken back and when the log has it.
        text.append("  ");
        AppendUtcIsoText(text, SplitUtcMs(partial.abandoned.utcMs));
        text.append("  ");
        AppendPadded(text, Printable(partial.abandoned.station), stationWidth);
        text.append("  ");
        AppendPadded(text, Printable(partial.abandoned.text), kCallWidth);
        text.append("  ");
        AppendUtcIsoText(text, SplitUtcMs(partial.logged.utcMs));
        text.append("  ").append(label).append("\n");
      }
      AppendUnlisted(text, result.unlisted.partialEntries, label);
    }
  }
  if (anyUnread) {
    text += "\nUnread records, not checked:\n";
    for (const LogResult& result : results) {
      if (!result.unread.empty()) {
        text += "  " + Printable(result.label) + "\n";
        for (const std::string& line : UnreadLines(result)) {
          text += "    " + line + "\n";
        }
      }
    }
  }
  const std::vector<std::string> notes = Notes(summary, results);
  if (!notes.empty()) {
    text += "\nNotes:\n";
    for (const std::string& note : notes) {
      text += "  " + note + "\n";
    }
  }
  if (!AnyFault(results)) {
    // Passing exchanges keeps the sentence from clearing the logs of a fault that could not be
    // looked for.
    text += "\n" + NothingFaultyLine(exchanges) + "\n";
  }
  // Takes the width of the sections above so that the station columns line up; adds nothing when
  // no contact was undelivered or refused.
  text += DeliveryText(summary.undelivered, stationWidth);
  return text;
}

// The width passed in is the least one: it grows for longer station names among the contacts,
// which the caller measured only in the results.
std::string DeliveryText(const std::vector<UndeliveredContact>& contacts,
                         std::size_t stationWidth) {
  if (contacts.empty()) {
    return "";
  }
  std::string text =
      "\nNever delivered, so not missing: Vorkaple's or this PC's problem, not the loggers'\n"
      "(undelivered: the system refused a character; refused: the logger ran above Vorkaple\n"
      "or did not respond, and nothing was typed):\n";
  // A pass of its own, as the width has to be final before the first line is written.
  for (const DeliveryTally& tally : TallyByStation(contacts)) {
    stationWidth = std::max(stationWidth, Printable(tally.station).size());
  }
  for (const DeliveryTally& tally : TallyByStation(contacts)) {
    char counts[64];
    std::snprintf(counts, sizeof counts, "  undelivered %lld  refused %lld",
                  static_cast<long long>(tally.undelivered), static_cast<long long>(tally.refused));
    text += "  " + Padded(Printable(tally.station), stationWidth) + counts;
    if (!tally.lastReason.empty()) {
      text += " (" + Printable(tally.lastReason) + ")";
    }
    text += "\n";
  }
  bool anyUndelivered = false;
  for (const UndeliveredContact& contact : contacts) {
    // Refused contacts appear only in the tally, since nothing of them was typed. The heading
    // waits for the first undelivered contact, so refusals alone leave it out.
    if (contact.refused) continue;
    if (!anyUndelivered) {
      text += "\nUndelivered (time, station, callsign, what went out):\n";
      anyUndelivered = true;
    }
    text += "  " + UtcIsoText(contact.utcMs) + "  " +
            Padded(Printable(contact.station), stationWidth) + "  " +
            Padded(Printable(contact.text), 12) + "  " + Printable(contact.delivered) + "\n";
  }
  return text;
}

}  // namespace reconcile
