#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/contact_script.h"
#include "replay/replay_options.h"
#include "replay/replay_plan.h"
#include "ui/command_line.h"

// A replay as the control window and the program take it from the command line: its logs read
// once and planned on the target pattern's stations, with what the journal says of each file.

struct ReplayedFile {
  std::string name;  // without its folder
  std::uint64_t size = 0;
  std::string sha256;  // 64 hexadecimal digits
};

struct ReplaySetup {
  ReplayPlan plan;
  std::vector<ReplayedFile> files;
  std::vector<std::string> warnings;
};

// Reads the options' files, each told by its content, and plans them together. Nothing, with a
// message in error, for a file that cannot be read or is no log, a log without a readable contact,
// or a plan at fault (PlanReplay: a start outside the logs, an unknown station, too many).
std::optional<ReplaySetup> LoadReplay(const ReplayOptions& options, std::string_view pattern,
                                      std::string& error);

// The plan's CSV into path; false, with a message in error, when it cannot be written whole.
bool WriteReplayPlan(const ReplayPlan& plan, const std::string& path, std::string& error);

// The end summary's line of a station that fell behind by a second or more: "STN3 fell behind by
// up to 37 s, at 13:42 of the log"; nothing for one that kept up.
std::optional<std::string> FellBehindText(std::string_view station, const ScriptLag& lag);

// The command line's dry run (--replay-plan): the plan of its replay on the pattern's stations
// written to the plan file, kExitRunAsAsked; kExitWrongCommandLine when the command line has
// faults or the replay cannot be planned or written. What the user should read goes into messages:
// the faults, the planner's warnings, or where the plan went.
int WriteReplayPlanOnly(const CommandLine& line, std::string_view pattern,
                        std::vector<std::string>& messages);
