/*
 * Flattens a parsed log contact into a row of plain texts that a test table can spell out and
 * compare with ==. PrintTo, which GoogleTest finds by its name, words a row that differs.
 */
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "logformat/log_contact.h"

// A contact's fields as a test table writes them: calls with their exchanges joined by blanks.
struct ContactText {
  int line = 0;
  std::string band;
  std::string mode;
  std::string utc;  // "2024-11-23 00:00"
  std::string sent;
  std::string received;
  std::optional<int> transmitter = std::nullopt;

  bool operator==(const ContactText&) const = default;
};

inline std::string JoinedFields(const std::string& call, const std::vector<std::string>& exchange) {
  std::string text = call;
  for (const std::string& field : exchange) text += " " + field;
  return text;
}

inline ContactText TextOf(const LogContact& contact) {
  // The ISO text gives its first 10 characters as the date and 5 from position 11 as the time, so
  // 2024-11-23T00:00:59 becomes "2024-11-23 00:00". Seconds are dropped: contacts within one
  // minute get the same utc.
  const std::string iso = UtcIsoText(contact.utcMs);
  return {contact.line,
          contact.band,
          contact.mode,
          iso.substr(0, 10) + " " + iso.substr(11, 5),
          JoinedFields(contact.sentCall, contact.sentExchange),
          JoinedFields(contact.receivedCall, contact.receivedExchange),
          contact.transmitter};
}

inline void PrintTo(const ContactText& c, std::ostream* os) {
  *os << "line " << c.line << ", " << c.band << " " << c.mode << " " << c.utc << ", sent \""
      << c.sent << "\", received \"" << c.received << "\", transmitter "
      << (c.transmitter ? std::to_string(*c.transmitter) : "none");
}
