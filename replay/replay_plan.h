#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logformat/log_contact.h"
#include "replay/replay_log.h"
#include "replay/replay_pace.h"

// What a replay types, built once before Start and only read afterwards: every contact it
// replays, in order of due time, as one vector of small records whose texts lie in one shared
// buffer, so that a log of hundreds of thousands of contacts stays a few megabytes and a run of
// days allocates nothing for it.
//
// Contacts one station has in one logged minute are spread evenly over that minute, in the
// order of their files and lines: of k such contacts the i-th (from 0) is due i * 60000 / k ms
// (whole ms, rounded down) after the minute's start, before the speed divides the time.

struct PlannedContact {
  std::int64_t dueMs = 0;    // after Start
  std::uint32_t textAt = 0;  // the call, then the exchange, in ReplayPlan::texts
  std::uint32_t callLength = 0;
  std::uint32_t exchangeLength = 0;
  std::uint32_t logMinute = 0;  // its logged minute, counted from the replay's start
  std::int32_t line = 0;        // in its file
  std::uint8_t station = 0;     // into ReplayPlan::stations
  std::uint8_t band = 0;        // into ReplayPlan::bands
  std::uint8_t mode = 0;        // into ReplayPlan::modes
  std::uint8_t file = 0;        // into ReplayPlan::files
};

struct PlannedStation {
  int number = 0;  // the pattern's, from 1
  std::string name;
  std::vector<std::uint8_t> bands;  // into ReplayPlan::bands, the lowest first
  std::size_t contacts = 0;
  // The most contacts in one clock hour of the log (13:00 to 13:59 UTC), the earliest such hour.
  std::size_t peakContacts = 0;
  std::int64_t peakHourUtcMs = 0;
};

struct PlannedFile {
  std::string name;
  std::size_t contactsRead = 0;  // all its reader gave, replayed or not
  std::size_t skippedCount = 0;
  std::vector<SkippedLine> skipped;  // the first ones
};

struct ReplayPlan {
  std::int64_t startUtcMs = 0;  // the logged moment Start stands for
  std::int64_t endUtcMs = 0;    // the end of the replayed log time
  double speed = 1;
  std::vector<PlannedContact> contacts;
  std::vector<PlannedStation> stations;  // by number
  std::vector<PlannedFile> files;
  std::vector<std::string> bands;  // the loggers' band texts
  std::vector<std::string> modes;  // the loggers' mode texts
  std::string texts;

  std::string_view Call(const PlannedContact& contact) const {
    return std::string_view(texts).substr(contact.textAt, contact.callLength);
  }
  // The received exchange's fields joined by blanks.
  std::string_view Exchange(const PlannedContact& contact) const {
    return std::string_view(texts).substr(contact.textAt + contact.callLength,
                                          contact.exchangeLength);
  }
  // The logged moment of a contact's minute.
  std::int64_t LoggedUtcMs(const PlannedContact& contact) const {
    return startUtcMs + std::int64_t{contact.logMinute} * kLogMinuteMs;
  }
};

// The plan of logs replayed together on one time line (their UTC times), each on its own
// stations, numbered on from the last station of the log before it, the names the pattern's.
// Nothing, with a message in error, for no log, a log without a readable contact, a speed out of
// range, a start outside the logs, no contact within the replayed time, stations beyond
// kMaxMonkeys or a station table at fault (AssignStations); warnings collects what is replayed
// all the same.
std::optional<ReplayPlan> PlanReplay(const std::vector<ReplayLog>& logs, const ReplayPace& pace,
                                     std::string_view pattern, std::string& error,
                                     std::vector<std::string>& warnings);
