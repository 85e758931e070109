#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "stationsim/network.h"

namespace stationsim {

// A station's log as an ADIF file (the tag format): a header, then one record per contact, oldest
// first, with CALL, QSO_DATE, TIME_ON (HHMMSS), BAND ("20m") and MODE; lines end with CR LF.
// utcStartMs is the UTC time (ms since 1970) at which the program started.
//
// A contact with an exchange adds its report (the exchange's first word) as RST_RCVD and the rest,
// when there is one, as exchangeFields says: as SRX_STRING, or as CQZ or SRX when it is a number of
// 1 to 9 digits (a logger's number field holds no more; another rest stays SRX_STRING).
std::string AdifHeaderText(std::string_view stationName);
std::string AdifRecordText(const LoggedContact& contact, std::int64_t utcStartMs,
                           AdifExchange exchangeFields = AdifExchange::String);

// The header and the records of the contacts the station still holds: its whole log when it was
// never settled, as for a station used on its own.
std::string AdifLogText(std::string_view stationName, const Station& station,
                        std::int64_t utcStartMs,
                        AdifExchange exchangeFields = AdifExchange::String);

// The file name of a station's log: the name with ".adi", each character that a file name on
// Windows cannot hold replaced by "_".
std::string AdifFileName(std::string_view stationName);

// Every station's log as the file <folder>/<name>.adi, growing with the log as a logger's database
// does: the header is written when it opens, and each record whole and flushed, so a program that
// is killed leaves a readable file with every contact handed on so far. CLEARLOGNOW starts the
// file again. A file that cannot be written is given up; the others go on.
class AdifLogFiles final : public StationNetwork::LogSink {
 public:
  explicit AdifLogFiles(std::int64_t utcStartMs, AdifExchange exchangeFields = AdifExchange::String)
      : m_utcStartMs(utcStartMs), m_exchangeFields(exchangeFields) {}

  // Makes the folder and each station's file, replacing files of the same name. False when the
  // folder or a file cannot be made.
  bool Open(const std::string& folder, const StationNetwork& network);

  void Append(std::size_t index, const LoggedContact& contact) override;
  void Clear(std::size_t index) override;

  // What went wrong first; empty while nothing did.
  const std::string& Error() const { return m_error; }

 private:
  struct LogFile {
    std::string name;
    std::string path;
    UniqueFile file;
  };

  // Replaces the file with its header.
  void Start(LogFile& log);
  void Write(LogFile& log, std::string_view text);
  void Fail(LogFile& log);

  std::int64_t m_utcStartMs = 0;
  AdifExchange m_exchangeFields = AdifExchange::String;
  std::vector<LogFile> m_logs;
  std::string m_error;
};

}  // namespace stationsim
