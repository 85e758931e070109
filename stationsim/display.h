#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stationsim/station.h"

namespace stationsim {

// The texts a station's window shows, top to bottom.
struct StationDisplay {
  std::string state;             // band, mode, sync and log size: "20m CW  sync on  log 12"
  std::string entry;             // the entry line being typed: "> K1AB"
  std::string counts;            // "QSOs 12  120/h  chars 98  cut 0"
  std::string notice;            // the latest acknowledgement with its time; may be empty
  std::vector<std::string> log;  // "12:03:04 20 CW K1ABC 599 05", newest first
};

// clockStartMs is the time of day, in milliseconds after midnight UTC, at which the program
// started; station times are added to it to show a clock. At most maxLogLines contacts are given.
StationDisplay DescribeStation(const Station& station, std::int64_t clockStartMs,
                               std::size_t maxLogLines);

// "HH:MM:SS" for a time of day in milliseconds; days beyond the first wrap around.
std::string ClockText(std::int64_t msOfDay);

}  // namespace stationsim
