#pragma once

#include <string_view>

#include "logformat/log_contact.h"

// A contest log written as ADIF, its records read by ReadAdifRecords (logformat/adif_reader.h).
// A contact's line is its record's number, from 1 after the header.
//
// Per record: CALL is the received call; STATION_CALLSIGN, else OPERATOR, the sent call;
// QSO_DATE (YYYYMMDD) and TIME_ON (HHMM or HHMMSS) its time, in whole minutes as a Cabrillo log
// gives it (the seconds dropped); BAND (an ADIF band name, LogBandOfAdifBand) its band, or FREQ
// (in MHz) where BAND is missing or names no logger's band; FREQ its frequency, where it lies in
// that band; MODE and SUBMODE its mode (LoggerModeOfAdif), the MODE as logged (the SUBMODE where
// the MODE is empty). Texts have their end blanks and line ends dropped.
//
// The exchanges are the words of these fields, in this order whatever the record's (empty fields
// left out), so that each contest's usual exchange comes out in the order it is sent:
//   received: RST_RCVD, SRX_STRING (else SRX), PRECEDENCE, CHECK, NAME, CLASS, CQZ, ITUZ, STATE,
//             VE_PROV, ARRL_SECT, GRIDSQUARE;
//   sent:     RST_SENT, STX_STRING (else STX).
//
// A record that cannot be read is skipped and counted with its number and fault, checked in this
// order: a field it reads whose data runs into the next tag (a record where only another field
// does is read, from the next known tag on), no CALL, a bad QSO_DATE, a bad TIME_ON, no band
// (BAND and FREQ both missing or in no band), an unknown mode.
//
// Throws AdifFault (logformat/adif_reader.h) for a file that is not ADIF throughout: a bad tag or
// length, or a file that ends inside a record.
ContestLog ReadAdifContestLog(std::string_view text);
