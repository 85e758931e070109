#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stationsim {

inline constexpr int kMaxStations = 200;
inline constexpr int kMaxFirstStation = 1000000;
inline constexpr std::int64_t kMaxCloseAfterSeconds = 1000000;
inline constexpr std::int64_t kMaxDropEvery = 1000000;
inline constexpr std::int64_t kMaxMisfileEvery = 1000000;
inline constexpr std::int64_t kMaxGarbleExchangeEvery = 1000000;
inline constexpr std::int64_t kMaxSyncDelayMs = 60000;
inline constexpr std::int64_t kDefaultSyncDelayMs = 200;

// How the ADIF logs keep a contact's exchange after its report (RST_RCVD), as different loggers
// export it: as text, as a CQ zone or as a serial number.
enum class AdifExchange {
  String,  // SRX_STRING
  Cqz,     // CQZ when a number, else SRX_STRING
  Srx,     // SRX when a number, else SRX_STRING
};

struct Options {
  int stations = 50;
  int first = 1;
  std::string pattern = "STN%d";
  std::string op;  // empty: no operator logged in
  std::string contest = "Contest";
  std::string recordPath;         // empty: no record
  std::int64_t closeAfterMs = 0;  // 0: stay until every window is closed
  std::string adifFolder;         // empty: no ADIF logs
  AdifExchange adifExchange = AdifExchange::String;
  std::int64_t dropEvery = 0;            // 0: every contact is logged
  std::int64_t misfileEvery = 0;         // 0: synced contacts keep the sender's band
  std::int64_t garbleExchangeEvery = 0;  // 0: synced contacts keep their exchange
  std::int64_t syncDelayMs = kDefaultSyncDelayMs;
  bool noSync = false;   // stations start with sync off
  bool unicode = false;  // station windows of a Unicode class
  bool help = false;
};

// Reads the command line, without the program name, into options. On a bad argument returns false
// with a one-line message in error; options is then partly filled.
bool ParseOptions(const std::vector<std::string_view>& args, Options& options, std::string& error);

// The text --help prints.
std::string UsageText();

}  // namespace stationsim
