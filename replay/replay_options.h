#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay_log.h"
#include "replay/replay_pace.h"
#include "replay/station_choice.h"

// The replay's command-line options, read one at a time so that the program's own parser can
// take them among its others: --replay FILE (repeated for several logs), --speed X, --from TIME,
// --for HH:MM, --replay-stations CHOICE (repeated: the n-th for the n-th log; one alone for
// every log) and --replay-plan FILE.csv.
struct ReplayOptions {
  std::vector<std::string> files;
  std::optional<double> speed;
  std::optional<ReplayFrom> from;
  std::optional<std::int64_t> forMs;
  std::vector<StationChoice> stations;
  std::optional<std::string> planFile;

  bool Any() const;
  ReplayPace Pace() const;
  // The choice for the log at index: its own, the only one given, or Automatic.
  StationChoice StationsOfLog(std::size_t index) const;
};

struct ReplayOptionRule {
  std::string_view name;       // "--speed"
  std::string_view valueName;  // "X"
  bool repeats = false;
};

// The options and their values' names, for the parser's table and the help.
const std::vector<ReplayOptionRule>& ReplayOptionRules();

// The rule of an option by its name, in any case; nothing for a name that is none of them.
const ReplayOptionRule* FindReplayOption(std::string_view name);

// Takes one option's value; false, with what the value allows in problem, when it cannot.
bool ReadReplayOption(const ReplayOptionRule& rule, std::string_view value, ReplayOptions& options,
                      std::string& problem);

// What the options cannot mean together, one message each: the pace, the stations or the plan
// file without a log, more --replay-stations than logs.
std::vector<std::string> ReplayOptionFaults(const ReplayOptions& options);

// A file's log as the replay reads it: Cabrillo or ADIF by its content (LogFormatOf). Nothing, with
// a message naming the file in error, for a file that is no log or an ADIF file that is not ADIF
// throughout (a bad tag, or cut off).
std::optional<ReplayLog> ReplayLogOfText(std::string_view fileName, std::string_view text,
                                         std::string& error);
