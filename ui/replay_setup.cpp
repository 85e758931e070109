/*
 * Turns the replay options into a plan and reports on it. LoadReplay reads and parses the files in
 * their given order, then plans all the logs in one call; the first failure ends it with nothing
 * but the message in error. WriteReplayPlanOnly runs that and WriteReplayPlan in turn, gathering
 * texts for the user and choosing the exit status.
 */
#include "ui/replay_setup.h"

#include <cerrno>
#include <cstring>

#include "base/file_bytes.h"
#include "base/file_path.h"
#include "base/sha256.h"
#include "replay/plan_csv.h"
#include "replay/replay_pace.h"

std::optional<ReplaySetup> LoadReplay(const ReplayOptions& options, std::string_view pattern,
                                      std::string& error) {
  ReplaySetup setup;
  std::vector<ReplayLog> logs;
  for (std::size_t at = 0; at < options.files.size(); ++at) {
    const std::string& path = options.files[at];
    const std::string name(FileNameOf(path));
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
      error = "The log " + path + " cannot be read: " + std::strerror(errno) + ".";
      return std::nullopt;
    }
    std::optional<ReplayLog> log = ReplayLogOfText(name, *bytes, error);
    if (!log) return std::nullopt;
    // Stations are looked up by the file's position in the options, not by its name.
    log->stations = options.StationsOfLog(at);
    logs.push_back(std::move(*log));
    // Size and hash are taken from the very bytes that were parsed, so they describe the planned
    // content even if the file changes later.
    setup.files.push_back({name, bytes->size(), Sha256Hex(*bytes)});
  }
  std::optional<ReplayPlan> plan = PlanReplay(logs, options.Pace(), pattern, error, setup.warnings);
  if (!plan) return std::nullopt;
  setup.plan = std::move(*plan);
  return setup;
}

bool WriteReplayPlan(const ReplayPlan& plan, const std::string& path, std::string& error) {
  if (WriteFileBytes(path, PlanCsv(plan))) return true;
  error = "The plan " + path + " cannot be written: " + std::strerror(errno) + ".";
  return false;
}

std::optional<std::string> FellBehindText(std::string_view station, const ScriptLag& lag) {
  if (lag.maxMs < 1000) return std::nullopt;
  // Whole seconds, rounded down: 37900 ms reads as 37 s. The time text must have at least 11
  // characters, or substr throws.
  return std::string(station) + " fell behind by up to " + std::to_string(lag.maxMs / 1000) +
         " s, at " + LogTimeText(lag.maxLogUtcMs).substr(11) + " of the log";
}

int WriteReplayPlanOnly(const CommandLine& line, std::string_view pattern,
                        std::vector<std::string>& messages) {
  if (!line.errors.empty()) {
    for (const std::string& error : line.errors) messages.push_back("Wrong command line: " + error);
    return kExitWrongCommandLine;
  }
  std::string error;
  const std::optional<ReplaySetup> setup = LoadReplay(line.replay, pattern, error);
  if (setup) {
    messages.insert(messages.end(), setup->warnings.begin(), setup->warnings.end());
    // The options must hold a plan file by now, as planFile is dereferenced unchecked.
    if (WriteReplayPlan(setup->plan, *line.replay.planFile, error)) {
      messages.push_back("The plan of " + std::to_string(setup->plan.contacts.size()) +
                         " contacts is in " + *line.replay.planFile + ".");
      return kExitRunAsAsked;
    }
  }
  // Reached when loading or writing failed; after a failed write the planner's warnings already
  // stand before this message.
  messages.push_back(error);
  return kExitWrongCommandLine;
}
