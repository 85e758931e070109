#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logformat/log_contact.h"

// How a log's contacts are shared among the stations a replay types into.
enum class StationRule {
  Automatic,    // Transmitter where the log has more than one transmitter id, else Band
  Band,         // each band of the log to the next station, the lowest band first
  Transmitter,  // each transmitter id to the next station, the lowest id first
  One,          // every contact to one station
  Table,        // each band to the station the table names
};

struct BandStation {
  std::string band;     // the loggers' band text: "160", "2", "1.2G"
  std::string station;  // as the user wrote it: "STN1"
};

struct StationChoice {
  StationRule rule = StationRule::Automatic;
  std::vector<BandStation> table;  // for Table, in the order given
};

// "band", "tx", "one" (any case), or a table of BAND=STATION separated by commas
// ("160=STN1,80=STN2,40=STN3"). A band is the loggers' text in any case, a metre band also with
// its "m" ("160m"). Nothing, with what is allowed in problem, for any other text or a band given
// twice.
std::optional<StationChoice> ParseStationChoice(std::string_view text, std::string& problem);

// The bands from the lowest frequency up; a text that is no band comes after every band.
int BandRank(std::string_view band);

// "20m" for a metre band, "432 MHz", "1.2 GHz", "LIGHT".
std::string BandName(std::string_view band);

// The number (from 1) of the station a pattern names among its first kMaxMonkeys, in any case;
// nothing when it names none.
std::optional<int> StationNumberOf(std::string_view name, std::string_view pattern);

// Each contact's station number, in the log's order. Rules other than Table give the log's
// stations numbers from firstStation on; contacts without a transmitter id in a log shared by
// transmitter go to the lowest id's station.
struct LogStations {
  std::vector<std::uint8_t> stationOfContact;
  int lastStation = 0;  // the highest number given
};

// Nothing, with a message naming the file in error, when the log needs stations beyond
// kMaxMonkeys, the table names a station the pattern does not make or leaves a band of the log
// without one, or tx is asked of a log without transmitter ids. A table's band that the log lacks
// is a warning.
std::optional<LogStations> AssignStations(std::string_view fileName, const ContestLog& log,
                                          const StationChoice& choice, std::string_view pattern,
                                          int firstStation, std::string& error,
                                          std::vector<std::string>& warnings);
