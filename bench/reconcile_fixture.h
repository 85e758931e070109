#pragma once

// What the reconcile benchmarks type and log: MASTER.SCP callsigns, and ADIF records of them.

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/utc_time.h"

namespace reconcile_fixture {

inline constexpr std::int64_t kStartMs = 1797480000000LL;

// The callsigns Vorkaple types: the system's MASTER.SCP, or made-up ones when it is missing.
inline std::vector<std::string> MasterCalls() {
  std::vector<std::string> calls;
  std::ifstream file("/usr/share/hamradio-files/MASTER.SCP");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') calls.push_back(line);
  }
  return calls;
}

inline std::string RandomCall(std::mt19937& random) {
  static const std::vector<std::string> kMaster = MasterCalls();
  if (!kMaster.empty()) return kMaster[random() % kMaster.size()];
  static const char* const kPrefixes[] = {"K",  "W",  "N",  "AA", "DL", "G",  "F", "JA",
                                          "VK", "PY", "OH", "ON", "SP", "UA", "I", "EA"};
  std::string call = kPrefixes[random() % std::size(kPrefixes)];
  call.push_back(static_cast<char>('0' + random() % 10));
  for (int letter = 0, letters = 1 + static_cast<int>(random() % 3); letter < letters; ++letter) {
    call.push_back(static_cast<char>('A' + random() % 26));
  }
  return call;
}

// The callsign one change away, as a garbling logger would write it.
inline std::string Garbled(std::string call) {
  call.back() = call.back() == 'Z' ? 'Y' : 'Z';
  return call;
}

inline std::string AdifRecord(const std::string& call, std::int64_t utcMs) {
  return "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" +
         UtcDateDigits(utcMs) + " <TIME_ON:6>" + UtcTimeDigits(utcMs) +
         " <BAND:3>20m <MODE:2>CW <EOR>\r\n";
}

}  // namespace reconcile_fixture
