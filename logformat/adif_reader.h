#pragma once

#include <string>
#include <string_view>

#include "base/pace.h"
#include "reconcile/contacts.h"

namespace reconcile {

// The contacts of an ADIF file in the tag format: fields "<NAME:LENGTH>data" or
// "<NAME:LENGTH:TYPE>data". A name is any text without a comma, a colon, angle or curly brackets,
// a line end, or a blank at either end, in any case; whatever comes before <EOH> is the header and
// is skipped; a record ends at <EOR>; text between fields and fields other than CALL, QSO_DATE
// (YYYYMMDD, years 1900 to 9999), TIME_ON (HHMM or HHMMSS), BAND, FREQ, MODE and the exchange
// fields are skipped by their length. CALL, BAND and MODE have their end blanks dropped. Without a
// BAND, the band is that of FREQ (in MHz), empty when FREQ falls in none; BAND is kept as written
// (see BandName).
//
// The exchange fields, what a contest's other station sent as loggers export it: RST_RCVD, SRX,
// SRX_STRING, CQZ, ITUZ, STATE, VE_PROV, ARRL_SECT, CLASS, CHECK, PRECEDENCE, NAME and GRIDSQUARE.
// A contact's exchange is their words in the record's order (see LoggedContact), from its first 8
// such fields.
//
// Lengths count bytes; where a length read as bytes ends inside a UTF-8 character, or read as
// characters ends just before the next tag while read as bytes it does not, it is read as
// characters, and such fields are counted in characterLengths.
//
// A record without a CALL, a valid QSO_DATE or a valid TIME_ON is listed in unread with its line
// and skipped, as is one with a field whose data runs into a known tag that follows (its length
// is too long, as when it counts CR LF line ends the file no longer has): reading goes on at the
// first known tag inside that data. After the last <EOR>, fields that hold no CALL, QSO_DATE or
// TIME_ON (an end-of-file marker) are ignored.
//
// Throws UnusableInput naming the file and line for a bad tag or length, or a file that ends inside
// a record (cut off).
//
// The pace is told the bytes gone through.
StationLog ReadAdif(std::string_view text, const std::string& file, const Pace& pace = {});

}  // namespace reconcile
