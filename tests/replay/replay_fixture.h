/*
 * Builds small logs for the replay tests: LogMinute gives the times, Contact fills in a contact,
 * and Log puts contacts into a ReplayLog and numbers their lines.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "logformat/log_contact.h"
#include "replay/replay_log.h"

// Contacts of a made-up log, on 2010-11-27 unless the minute runs past its end.
inline std::int64_t LogMinute(int hour, int minute) {
  // The hour may pass 23: LogMinute(25, 30) is 01:30 on 2010-11-28.
  return *ParseDateDigits("20101127") + (std::int64_t{hour} * 60 + minute) * 60'000;
}

inline LogContact Contact(std::string band, std::int64_t utcMs, std::string call,
                          std::vector<std::string> exchange = {"599", "5"},
                          std::optional<int> transmitter = std::nullopt, std::string mode = "CW") {
  LogContact contact;
  contact.band = std::move(band);
  // Copied here because the next line moves the text away.
  contact.mode = mode;
  contact.loggedMode = std::move(mode);
  contact.utcMs = utcMs;
  contact.receivedCall = std::move(call);
  contact.receivedExchange = std::move(exchange);
  contact.transmitter = transmitter;
  return contact;
}

inline ReplayLog Log(std::string fileName, std::vector<LogContact> contacts,
                     StationChoice stations = {}) {
  ReplayLog log{std::move(fileName), {}, std::move(stations)};
  log.log.contacts = std::move(contacts);
  for (std::size_t at = 0; at < log.log.contacts.size(); ++at) {
    log.log.contacts[at].line = static_cast<int>(at) + 10;
  }
  return log;
}
