#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// The contacts of an ADIF file in the tag format: fields "<NAME:LENGTH>data" or
// "<NAME:LENGTH:TYPE>data", names in any case, lengths counting bytes; whatever comes before
// <EOH> is the header and is skipped; a record ends at <EOR>; text between fields and fields other
// than CALL, QSO_DATE (YYYYMMDD), TIME_ON (HHMM or HHMMSS), BAND and MODE are skipped. CALL has
// its end blanks dropped.
//
// Throws UnusableInput naming the file and line for a bad tag or length, a field running past the
// end of the file, a record left without <EOR> at the end (a truncated file), or a record without
// a CALL, a valid QSO_DATE or a valid TIME_ON.
std::vector<LoggedContact> ReadAdif(std::string_view text, const std::string& file);

}  // namespace reconcile
