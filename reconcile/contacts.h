#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace reconcile {

// Times are milliseconds since 1970-01-01 00:00 UTC.

// A callsign typed into a station, from a journal.
struct TypedContact {
  std::int64_t utcMs = 0;
  std::string station;
  std::string call;
};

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
  // The log holds the minute only (an ADIF TIME_ON of 4 digits): the contact lies anywhere in
  // [utcMs, utcMs + 60 s).
  bool minuteOnly = false;
  std::string call;
  std::string band;  // empty when the log does not say
  std::string mode;

  bool operator==(const LoggedContact&) const = default;
};

// One log to check: its contacts, where it came from, and the station it belongs to (empty when
// not named).
struct StationLog {
  std::string label;  // how the report names the log: its file, and the station for a record
  std::string station;
  std::vector<LoggedContact> contacts;
};

// A file that cannot be read as what it should be: names the file and the line (1-based; 0 when
// the fault is not on one line).
class UnusableInput : public std::runtime_error {
 public:
  UnusableInput(const std::string& file, int line, const std::string& what)
      : std::runtime_error(Message(file, line, what)) {}

 private:
  static std::string Message(const std::string& file, int line, const std::string& what) {
    std::string message = file;
    if (line > 0) {
      message.append(1, ':').append(std::to_string(line));
    }
    return message.append(": ").append(what);
  }
};

}  // namespace reconcile
