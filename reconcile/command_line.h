#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/fault_lists.h"
#include "reconcile/matching.h"

namespace reconcile {

inline constexpr std::int64_t kMaxToleranceSeconds = 24 * 60 * 60;
inline constexpr std::int64_t kMaxListLimit = 1000 * 1000 * 1000;

struct LogArgument {
  std::string station;  // empty when the LOG was given without "STATION="
  std::string path;
};

struct Arguments {
  Question question = Question::All;
  std::int64_t toleranceMs = kDefaultToleranceMs;
  std::string htmlPath;                       // empty: no HTML report
  std::size_t listLimit = kDefaultListLimit;  // contacts of each kind the reports list per log
  std::string detailsPath;                    // empty: no details file
  std::vector<std::string> journals;
  std::vector<LogArgument> logs;
  bool help = false;
};

// Reads the command line, without the program name. False with a one-line message in error for
// a bad or missing argument: an unknown option, a bad tolerance, no journal or no log.
bool ParseArguments(const std::vector<std::string_view>& args, Arguments& arguments,
                    std::string& error);

// A LOG argument: "STATION=FILE" names the station when the part before "=" is not empty and
// holds no '/', '\' or ':' (so that a path with "=" in it stays a path).
LogArgument ParseLogArgument(std::string_view text);

std::string UsageText();

}  // namespace reconcile
