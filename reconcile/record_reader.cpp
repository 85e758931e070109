/*
 * Turns a stationsim record into one log for each opened station. The first line gives the UTC
 * start, to which the milliseconds of an entry line are added. The lines are then taken in order:
 * an open event creates a station's log, and later entry events add contacts to it or empty it.
 * LooksLikeStationRecord tests the same first line, but not whether its time can be read.
 */
#include "reconcile/record_reader.h"

#include <map>

#include "base/utc_time.h"
#include "reconcile/exchange.h"
#include "stationsim/entry.h"
#include "stationsim/record.h"

namespace reconcile {

namespace {

// Without a line end find gives npos, and substr then takes the whole text.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

InternedText ExchangeWords(std::string_view exchange) {
  std::string words;
  AppendExchangeWords(words, exchange);
  return words;
}

}  // namespace

bool LooksLikeStationRecord(std::string_view text) {
  const auto line = stationsim::ParseRecordLine(FirstLine(text));
  return line && line->event == stationsim::kClockEvent;
}

std::vector<StationLog> ReadStationRecord(std::string_view text, const std::string& file) {
  const auto first = stationsim::ParseRecordLine(FirstLine(text));
  const auto utcStartMs =
      first && first->event == stationsim::kClockEvent ? ParseUtcIso(first->rest) : std::nullopt;
  if (!utcStartMs) {
    throw UnusableInput(file, 1, "not a stationsim record with a clock line");
  }
  if (!InReadableYears(*utcStartMs)) {
    throw UnusableInput(file, 1, "the record's clock is not in the years 1900 to 9999");
  }
  std::vector<StationLog> logs;
  // Holds positions in logs rather than pointers, as logs may move its elements when it grows.
  std::map<int, std::size_t> logOfStation;
  const std::string contactWord(stationsim::EntryKindName(stationsim::EntryKind::Contact));
  const std::string commandWord(stationsim::EntryKindName(stationsim::EntryKind::Command));
  const std::vector<std::optional<stationsim::RecordLine>> lines =
      stationsim::ParseRecordLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const auto& line = lines[index];
    if (!line) {
      throw UnusableInput(file, static_cast<int>(index) + 1, "not a record line");
    }
    if (line->event == stationsim::kOpenEvent) {
      // Opening a station again leaves its first log, with name and contacts, as it is.
      if (logOfStation.emplace(line->station, logs.size()).second) {
        const std::string name(stationsim::StationNameInTitle(line->rest));
        logs.push_back({file + " [" + name + "]", name, {}, {}, 0});
      }
      continue;
    }
    const auto log = logOfStation.find(line->station);
    // An entry of a station that has not opened yet is skipped, before its time is looked at.
    if (line->event != stationsim::kEntryEvent || log == logOfStation.end()) {
      continue;
    }
    const auto [kind, entry] = stationsim::ParseEntryFields(line->rest);
    std::vector<LoggedContact>& contacts = logs[log->second].contacts;
    // Compared with the room left after the start, so that a huge ms can't overflow in a sum.
    if (line->ms < 0 || line->ms >= kEndUtcMs - *utcStartMs) {
      throw UnusableInput(file, static_cast<int>(index) + 1,
                          "a time not in the years 1900 to 9999");
    }
    if (kind == contactWord) {
      const stationsim::ContactText contact = stationsim::SplitContact(entry);
      contacts.push_back({*utcStartMs + line->ms,
                          TimeGrain::Millisecond,
                          std::string(contact.call),
                          {},
                          {},
                          ExchangeWords(contact.exchange)});
    } else if (kind == commandWord && entry == stationsim::kClearLog) {
      // The log itself stays, so a station that logs nothing afterwards still gives an empty one.
      contacts.clear();
    }
  }
  return logs;
}

}  // namespace reconcile
