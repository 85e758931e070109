#pragma once

#include <string>
#include <string_view>

#include "base/pace.h"
#include "reconcile/contacts.h"

namespace reconcile {

// The contacts of an ADIF file, read by logformat's ADIF reader (ReadAdifRecords, which says what
// is read and what is skipped): a record's CALL, QSO_DATE (YYYYMMDD, years 1900 to 9999), TIME_ON
// (HHMM or HHMMSS), BAND, FREQ, MODE and exchange fields. CALL, BAND and MODE have their end
// blanks dropped. Without a BAND, the band is that of FREQ (in MHz), empty when FREQ falls in none;
// BAND is kept as written (see BandName).
//
// The exchange fields, what a contest's other station sent as loggers export it: RST_RCVD, SRX,
// SRX_STRING, CQZ, ITUZ, STATE, VE_PROV, ARRL_SECT, CLASS, CHECK, PRECEDENCE, NAME and GRIDSQUARE.
// A contact's exchange is their words in the record's order (see LoggedContact), from its first 8
// such fields.
//
// A record without a CALL, a valid QSO_DATE or a valid TIME_ON, or with a field whose data runs
// into the next tag, is listed in unread with its line and skipped.
//
// Throws UnusableInput naming the file and line for a bad tag or length, or a file that ends inside
// a record (cut off).
//
// The pace is told the bytes gone through.
StationLog ReadAdif(std::string_view text, const std::string& file, const Pace& pace = {});

}  // namespace reconcile
