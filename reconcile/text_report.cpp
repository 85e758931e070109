#include "reconcile/text_report.h"

#include <algorithm>
#include <cstdio>

#include "base/utc_time.h"
#include "reconcile/delivery.h"
#include "reconcile/printable.h"

namespace reconcile {

namespace {

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string Numbers(const LogResult& result) {
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, " %7lld %7lld %7lld %7lld %7lld %7lld %7lld\n",
                static_cast<long long>(result.typed), static_cast<long long>(result.found),
                static_cast<long long>(result.missing.size()),
                static_cast<long long>(result.garbled.size()),
                static_cast<long long>(result.doubled), static_cast<long long>(result.extra),
                static_cast<long long>(result.unread.size()));
  return numbers;
}

}  // namespace

std::string SummaryLine(const CheckSummary& summary, std::size_t logs) {
  return std::to_string(logs) + (logs == 1 ? " log" : " logs") + " checked against " +
         std::to_string(summary.typedContacts) + " typed contacts from " +
         std::to_string(summary.journals.size()) +
         (summary.journals.size() == 1 ? " journal" : " journals") +
         (summary.question == Question::Own ? ", each log against its own station's"
                                            : ", each log against all of them") +
         ", tolerance " + std::to_string(summary.toleranceMs / 1000) + " s";
}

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
  std::size_t labelWidth = 3;
  std::size_t stationWidth = 7;
  for (const LogResult& result : results) {
    labelWidth = std::max(labelWidth, Printable(result.label).size());
    stationWidth = std::max(stationWidth, Printable(result.station).size());
  }
  std::string text = SummaryLine(summary, results.size()) + "\n\n";
  char head[128];
  std::snprintf(head, sizeof head, " %7s %7s %7s %7s %7s %7s %7s\n", "typed", "found", "missing",
                "garbled", "doubled", "extra", "unread");
  text += Padded("log", labelWidth) + "  " + Padded("station", stationWidth) + head;
  for (const LogResult& result : results) {
    text += Padded(Printable(result.label), labelWidth) + "  " +
            Padded(Printable(result.station), stationWidth) + Numbers(result);
  }

  bool anyMissing = false;
  bool anyGarbled = false;
  bool anyUnread = false;
  for (const LogResult& result : results) {
    anyMissing = anyMissing || !result.missing.empty();
    anyGarbled = anyGarbled || !result.garbled.empty();
    anyUnread = anyUnread || !result.unread.empty();
  }
  if (anyMissing) {
    text += "\nMissing (time typed, station typed at, callsign, log):\n";
    for (const LogResult& result : results) {
      for (const TypedContact& contact : result.missing) {
        text += "  " + UtcIsoText(contact.utcMs) + "  " +
                Padded(Printable(contact.station), stationWidth) + "  " +
                Padded(Printable(contact.call), 12) + "  " + Printable(result.label) + "\n";
      }
    }
  }
  if (anyGarbled) {
    text += "\nGarbled (time typed, station typed at, callsign, as logged, log):\n";
    for (const LogResult& result : results) {
      for (const GarbledContact& garbled : result.garbled) {
        text += "  " + UtcIsoText(garbled.typed.utcMs) + "  " +
                Padded(Printable(garbled.typed.station), stationWidth) + "  " +
                Padded(Printable(garbled.typed.call), 12) + "  " +
                Padded(Printable(garbled.logged.call), 12) + "  " + Printable(result.label) + "\n";
      }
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
    text += "\nNothing is missing, garbled or doubled.\n";
  }
  return text + DeliveryText(summary.undelivered, stationWidth);
}

std::string DeliveryText(const std::vector<UndeliveredContact>& contacts,
                         std::size_t stationWidth) {
  if (contacts.empty()) {
    return "";
  }
  std::string text =
      "\nNever delivered, so not missing: Vorkaple's or this PC's problem, not the loggers'\n"
      "(undelivered: the system refused a character; refused: the logger ran above Vorkaple\n"
      "or did not respond, and nothing was typed):\n";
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
