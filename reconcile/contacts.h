#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "reconcile/interned_text.h"
#include "reconcile/printable.h"

namespace reconcile {

// Times are milliseconds since 1970-01-01 00:00 UTC. The readers take years 1900 to 9999 only,
// so that sums of times and tolerances stay far from the limits of the type.
inline constexpr std::int64_t kEarliestUtcMs = -2208988800000LL;  // 1900-01-01T00:00:00Z
inline constexpr std::int64_t kEndUtcMs = 253402300800000LL;      // 10000-01-01T00:00:00Z

inline bool InReadableYears(std::int64_t utcMs) {
  return utcMs >= kEarliestUtcMs && utcMs < kEndUtcMs;
}

// A callsign typed into a station, from a journal, with the band and mode the station was on
// then (empty while its journal had named none), and the exchange typed after it ("599 05"; empty
// when none was).
struct TypedContact {
  std::int64_t utcMs = 0;
  std::string station;
  std::string call;
  InternedText band = {};
  InternedText mode = {};
  InternedText exchange = {};
};

// An entry begun and taken back without Enter, from a journal: what stood in it.
struct AbandonedEntry {
  std::int64_t utcMs = 0;
  std::string station;
  std::string text;

  bool operator==(const AbandonedEntry&) const = default;
};

// How finely a log gives a contact's time: a stationsim record to the millisecond, an ADIF TIME_ON
// of 6 digits to the second, one of 4 digits to the minute. The contact lies anywhere in
// [utcMs, utcMs + grain).
enum class TimeGrain : std::int32_t { Millisecond = 1, Second = 1000, Minute = 60 * 1000 };

// A contact a journal says never reached its logger whole, so that no log can hold it: the
// affair of Vorkaple or its PC, not of the logger. Refused: nothing was typed (a logger above
// Vorkaple, or one not responding), text is the reason. Undelivered: the system refused a
// character, text is the callsign and delivered what of its line went out.
struct UndeliveredContact {
  std::int64_t utcMs = 0;
  std::string station;
  bool refused = false;
  std::string text;
  std::string delivered;

  bool operator==(const UndeliveredContact&) const = default;
};

// A contact in a logger's log.
struct LoggedContact {
  std::int64_t utcMs = 0;
  TimeGrain grain = TimeGrain::Millisecond;
  std::string call;
  InternedText band;  // empty when the log does not say
  InternedText mode;
  // The words of the record's exchange fields, in the record's order, one blank apart ("599 15");
  // empty when it has none. Interned: a log's exchanges repeat, and most contacts are not faulty.
  InternedText exchange = {};

  bool operator==(const LoggedContact&) const = default;
};

// A record of a log that could not be taken as a contact, and why.
struct UnreadRecord {
  int line = 0;
  std::string why;

  bool operator==(const UnreadRecord&) const = default;
};

// One log to check: its contacts, where it came from, and the station it belongs to (empty when
// not named).
struct StationLog {
  std::string label;  // how the report names the log: its file, and the station for a record
  std::string station;
  std::vector<LoggedContact> contacts;
  std::vector<UnreadRecord> unread;   // records without a CALL, a valid QSO_DATE or TIME_ON
  std::int64_t characterLengths = 0;  // fields whose length counted characters, not bytes
};

// A file that cannot be read as what it should be: names the file and the line (1-based; 0 when
// the fault is not on one line), on one line whatever the file's name and data hold.
class UnusableInput : public std::runtime_error {
 public:
  UnusableInput(const std::string& file, int line, const std::string& what)
      : std::runtime_error(Message(file, line, what)), m_file(file), m_line(line), m_why(what) {}

  const std::string& File() const { return m_file; }
  // The line and the cause, without the file: "line 2: why", or "why" when no line is known.
  std::string WhereAndWhy() const {
    const std::string why = Printable(m_why);
    return m_line > 0 ? "line " + std::to_string(m_line) + ": " + why : why;
  }

 private:
  std::string m_file;
  int m_line;
  std::string m_why;

  static std::string Message(const std::string& file, int line, const std::string& what) {
    std::string message = Printable(file);
    if (line > 0) {
      message.append(1, ':').append(std::to_string(line));
    }
    return message.append(": ").append(Printable(what));
  }
};

}  // namespace reconcile
