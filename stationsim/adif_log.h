#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stationsim/network.h"

namespace stationsim {

// A station's log as an ADIF file (the tag format): a header, then one record per contact, oldest
// first, with CALL, QSO_DATE, TIME_ON (HHMMSS), BAND ("20m") and MODE; lines end with CR LF.
// utcStartMs is the UTC time (ms since 1970) at which the program started.
std::string AdifLogText(std::string_view stationName, const Station& station,
                        std::int64_t utcStartMs);

// The file name of a station's log: the name with ".adi", each character that a file name on
// Windows cannot hold replaced by "_".
std::string AdifFileName(std::string_view stationName);

// Writes every station's log into folder, replacing files of the same name. False with a message
// in error when a file cannot be written; the others are still written.
bool WriteAdifLogs(const std::string& folder, const StationNetwork& network,
                   std::int64_t utcStartMs, std::string& error);

}  // namespace stationsim
