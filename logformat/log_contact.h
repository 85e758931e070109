#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A contact as a contest log gives it, whatever the log's format, and the lines a reader had to
// skip. Fields keep the log's own spelling (case included); only the band and the mode are mapped
// to the texts the loggers take.
struct LogContact {
  // In kHz as logged (the fraction dropped); 0 when the log gives only the band.
  std::int64_t frequencyKhz = 0;
  // The loggers' band text (LogBandOfKhz, logformat/log_band.h): "160" to "10", "6", "4", "2",
  // then "222", "432", "902", "1.2G" ... "241G", "LIGHT".
  std::string band;
  std::string loggedMode;  // as the log writes it: "PH"
  std::string mode;        // as the loggers take it: "SSB" (LoggerModeOf)
  std::int64_t utcMs = 0;  // whole minutes
  std::string sentCall;
  std::vector<std::string> sentExchange;
  std::string receivedCall;
  std::vector<std::string> receivedExchange;
  std::optional<int> transmitter;  // the log's transmitter id, where it has that column
  int line = 0;                    // the file's line, from 1
};

// Why a contact line could not be read.
enum class ContactFault {
  TooFewFields,  // no received call after the frequency, mode, date, time and sent call
  NoBand,        // a frequency in no band, and no band designator
  UnknownMode,
  BadDate,           // not YYYY-MM-DD, or a day that does not exist
  BadTime,           // not HHMM (or HH:MM, HH.MM; ADIF's HHMMSS), or a time that does not exist
  NoCall,            // an ADIF record without a CALL
  FieldRunsIntoTag,  // an ADIF field whose length is too long: its data runs into the next tag
};

// "a frequency that is no band", for the report of skipped lines.
std::string_view ContactFaultText(ContactFault fault);

struct SkippedLine {
  int line = 0;
  ContactFault fault = ContactFault::TooFewFields;
  std::string field;  // the field at fault, its first kSkippedFieldChars bytes; empty for a count
};

inline constexpr std::size_t kListedSkippedLines = 50;
inline constexpr std::size_t kSkippedFieldChars = 40;

// What a reader makes of a log: every contact it read, in the file's order, and the lines it
// skipped: all counted, the first kListedSkippedLines listed.
struct ContestLog {
  std::vector<LogContact> contacts;
  std::size_t skippedCount = 0;
  std::vector<SkippedLine> skipped;

  void Skip(int line, ContactFault fault, std::string_view field);
};

// The loggers' mode text of a log's mode, in any case: Cabrillo's "CW", "PH" (SSB), "FM", "RY"
// (RTTY) and "DG" (DIGI). Empty for any other text.
std::string_view LoggerModeOf(std::string_view loggedMode);

// The loggers' mode text of an ADIF record's MODE, or of its SUBMODE where the MODE is missing or
// unknown (older programs write submodes such as USB or FT4 as the MODE), in any case, end blanks
// dropped. SSB for phone: SSB and its USB, LSB, ESSB, AM, and digital voice (DIGITALVOICE, C4FM,
// DSTAR, DMR, FREEDV, M17); FM; CW; RTTY for RTTY, RTTYM and ASCI; DIGI for the data modes (FT8,
// FT4, JS8, MFSK, PSK, OLIVIA, CONTESTI, MSK144, WSPR, VARA and the rest of kAdifDataModes) and
// the submodes of their families (PSK31, MFSK16, JT65A, Q65 ...). Empty for any other text:
// the image modes ATV, FAX and SSTV among them.
std::string_view LoggerModeOfAdif(std::string_view mode, std::string_view submode);
