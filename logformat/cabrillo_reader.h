#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "logformat/log_contact.h"

// A Cabrillo log (2.0 or 3.0) as real programs and operators write it.
//
// Lines end with LF or CR LF (CR alone in a file without LF); the last may have no end. Tabs,
// runs of blanks and Ctrl-Z (the old end-of-file mark) separate fields. A line's tag is the text
// before its first colon, without blanks, in any case ("QSO:", "qso :"). Every line of the file
// is read: contact lines may come before, among or after the header lines, END-OF-LOG: may be
// missing or followed by text. X-QSO:, QTC: and X-QTC: lines are not contacts.
//
// A QSO: line holds the frequency in kHz (a fraction dropped) or a band designator ("50", "144",
// "1.2G", "LIGHT"), the mode (CW, PH, FM, RY, DG), the date YYYY-MM-DD, the time HHMM (HH:MM and
// HH.MM are read too), the sent call and exchange, the received call and exchange, and maybe a
// transmitter id. Exchange fields are kept as logged, glued ones too ("599-119").
//
// Where the received call begins is the file's layout, not the contest's: the number of sent
// exchange fields is the one that puts a callsign-shaped field (LooksLikeCallsign) in the received
// call's place on the most lines. A line that has none there but one a field or two away (fields
// of its sent exchange left empty, or too many) takes the nearest; otherwise the field in the
// file's place, as it was typed. The file has a transmitter column when most of its contacts have
// one field more after the received call than their sent exchange has, the last a single digit;
// when exactly half do, the CATEGORY-TRANSMITTER header decides (any but ONE). In such a file a
// contact's last field after its received call is its transmitter id when it is a single digit.
//
// A QSO: line that cannot be read is skipped and counted with its line and fault, checked in this
// order: fewer than six fields, a frequency in no band, an unknown mode, a bad date, a bad time, no
// field left for the received call.
struct CabrilloLog {
  std::string version;                 // START-OF-LOG's ("3.0"); empty when the file has none
  std::string contest;                 // CONTEST's
  std::string callsign;                // CALLSIGN's
  std::string categoryTransmitter;     // CATEGORY-TRANSMITTER's ("ONE", "TWO", ...)
  bool endOfLog = false;               // an END-OF-LOG: line was seen
  std::size_t sentExchangeFields = 0;  // the file's layout, as read
  bool transmitterColumn = false;      // likewise
  std::size_t notContactLines = 0;     // X-QSO:, QTC: and X-QTC: lines
  ContestLog log;
};

CabrilloLog ReadCabrillo(std::string_view text);

// A Cabrillo line's tag ("QSO" for " qso : 14000 ..."), and its value after the colon; an empty
// tag for a line without a colon.
struct CabrilloLine {
  std::string_view tag;
  std::string_view value;
};
CabrilloLine SplitCabrilloLine(std::string_view line);
