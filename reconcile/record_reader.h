#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// True when text begins like a stationsim record (its clock line) rather than an ADIF file.
bool LooksLikeStationRecord(std::string_view text);

// The logs of the stations in a stationsim record, one per station that opened, in the order of
// the record, each named by the station's name in its title and labelled "<file> [<name>]". A
// station's log is what the station logged: its contacts since the last CLEARLOGNOW, each entry's
// first word its callsign and the rest its exchange; dropped contacts are not in it. Throws
// UnusableInput naming file and line for a record without its clock line, with a line that is not
// a record line, or with a time outside the years 1900 to 9999.
std::vector<StationLog> ReadStationRecord(std::string_view text, const std::string& file);

}  // namespace reconcile
