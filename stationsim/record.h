#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "stationsim/contact_tally.h"
#include "stationsim/entry.h"
#include "stationsim/station.h"

namespace stationsim {

// The lines of the record, one event each, without the line end. Fields are split by single
// blanks; the first is the time in milliseconds since the program started, the second the station
// number, 0 for lines about the whole network.
// The first line: the UTC time (ms since 1970) at which the program started, the zero of the
// other lines' times.
std::string ClockLine(std::int64_t utcStartMs);
std::string OpenLine(std::int64_t ms, int station, std::string_view title);
std::string ReadyLine(std::int64_t ms, int stations);
std::string CharLine(std::int64_t ms, int station, unsigned char code);
std::string EntryRecordLine(std::int64_t ms, int station, const Entry& entry);
// A contact that station `from` logged, as station logged it from the network at ms: its call,
// then its exchange when it has one.
std::string SyncedLine(std::int64_t ms, int station, int from, const LoggedContact& contact);
std::string CloseLine(std::int64_t ms, int station);
// withDropped adds the count of dropped contacts, for a network that drops some, and
// withGarbledExchanges the count of synced exchanges garbled, for one that garbles them.
std::string SummaryLine(std::int64_t ms, int station, const Station& state,
                        bool withDropped = false, bool withGarbledExchanges = false);
std::string TotalLine(std::int64_t ms, int stations, const StationCounts& total);

// The event words of the record lines.
inline constexpr std::string_view kClockEvent = "clock";
inline constexpr std::string_view kOpenEvent = "open";
inline constexpr std::string_view kEntryEvent = "entry";
inline constexpr std::string_view kSyncedEvent = "synced";

// One line of the record split into its fields; rest is what follows the event word and its
// blank (empty when nothing follows).
struct RecordLine {
  std::int64_t ms = 0;
  int station = 0;
  std::string_view event;
  std::string_view rest;
};

// Nothing when the line does not begin with two numbers and an event word, split by single blanks.
std::optional<RecordLine> ParseRecordLine(std::string_view line);

// Every line of a record text (lines end with LF; the last may lack it), in order, each parsed as
// ParseRecordLine does: nothing at the place of a line that is not a record line. The views point
// into text.
std::vector<std::optional<RecordLine>> ParseRecordLines(std::string_view text);

// An entry line's rest read back: the kind's word and the entry's text (empty for "empty"). A
// contact's text is its call and exchange, as SplitContact splits it.
struct EntryFields {
  std::string_view kind;
  std::string_view text;
};
EntryFields ParseEntryFields(std::string_view rest);

// A synced line's rest read back. Records written before contacts had exchanges read with an
// empty exchange.
struct SyncedFields {
  int from = 0;
  std::int64_t ms = 0;  // the contact's time at the station that logged it first
  std::string_view band;
  std::string_view mode;
  std::string_view call;
  std::string_view exchange;
};
// Nothing when rest does not begin with two numbers, a band and a mode split by single blanks.
std::optional<SyncedFields> ParseSyncedFields(std::string_view rest);

// The station name in an open line's title: the text between the last "[" and the closing "]",
// without an " op:" part; empty when the title has no such tag.
std::string_view StationNameInTitle(std::string_view title);

// A rate in contacts per hour with one decimal, as the record and the summary show it.
std::string FormatRate(double ratePerHour);

// The record file: every line is flushed as soon as it is written, so nothing is lost however the
// program ends.
class RecordFile {
 public:
  // Replaces the file at path; null with a message in error when it cannot be opened.
  static std::unique_ptr<RecordFile> Create(const std::string& path, std::string& error);

  void Write(std::string_view line);

  // True once a write or flush has failed.
  bool Failed() const { return m_failed; }

 private:
  explicit RecordFile(std::FILE* file) : m_file(file) {}

  UniqueFile m_file;
  bool m_failed = false;
};

}  // namespace stationsim
