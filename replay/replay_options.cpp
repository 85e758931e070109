/*
 * Collects the replay's options from the command line and reads the logs they name. An option's
 * name is looked up with FindReplayOption, and the rule found goes with the value to
 * ReadReplayOption, which fills ReplayOptions. ReplayOptionFaults judges the options together, so
 * it has to run after the last one is read. Pace and StationsOfLog then supply the defaults for
 * what was not given.
 */
#include "replay/replay_options.h"

#include "base/text.h"
#include "logformat/adif_contest_reader.h"
#include "logformat/adif_reader.h"
#include "logformat/cabrillo_reader.h"
#include "logformat/log_format.h"

// Tests whether the speed was given, not its value, so "--speed 1" counts although it changes
// nothing.
bool ReplayOptions::Any() const {
  return !files.empty() || speed || from || forMs || !stations.empty() || planFile;
}

// A missing start keeps ReplayPace's own default, the first contact; a missing duration stays
// absent, which PlanReplay takes as up to the logs' end.
ReplayPace ReplayOptions::Pace() const {
  ReplayPace pace;
  pace.speed = speed.value_or(1);
  if (from) pace.from = *from;
  pace.forMs = forMs;
  return pace;
}

// A single choice goes to every log, whatever the index. With two choices, index 1 gets the second
// and index 2 a default StationChoice.
StationChoice ReplayOptions::StationsOfLog(std::size_t index) const {
  if (stations.size() == 1) return stations.front();
  return index < stations.size() ? stations[index] : StationChoice{};
}

const std::vector<ReplayOptionRule>& ReplayOptionRules() {
  static const std::vector<ReplayOptionRule> rules = {
      {"--replay", "FILE", true},
      {"--speed", "X", false},
      {"--from", "TIME", false},
      {"--for", "HH:MM", false},
      {"--replay-stations", "CHOICE", true},
      {"--replay-plan", "FILE.csv", false},
  };
  return rules;
}

// The pointer leads into the static table and stays valid until the program ends. The rule carries
// the table's own spelling, so ReadReplayOption can compare names exactly even when the user typed
// "--SPEED".
const ReplayOptionRule* FindReplayOption(std::string_view name) {
  for (const ReplayOptionRule& rule : ReplayOptionRules()) {
    if (EqualsIgnoringAsciiCase(rule.name, name)) return &rule;
  }
  return nullptr;
}

bool ReadReplayOption(const ReplayOptionRule& rule, std::string_view value, ReplayOptions& options,
                      std::string& problem) {
  const std::string_view name = rule.name;
  if (name == "--replay" || name == "--replay-plan") {
    if (TrimBlanks(value).empty()) {
      problem = name == "--replay" ? "the log is a Cabrillo file's name"
                                   : "the plan is a CSV file's name";
      return false;
    }
    if (name == "--replay") {
      options.files.emplace_back(value);
    } else {
      options.planFile = std::string(value);
    }
    return true;
  }
  if (name == "--speed") {
    // A repeated option replaces the earlier value, and one that cannot be read clears it.
    options.speed = ParseReplaySpeed(value, problem);
    return options.speed.has_value();
  }
  if (name == "--from") {
    options.from = ParseReplayFrom(value, problem);
    return options.from.has_value();
  }
  if (name == "--for") {
    options.forMs = ParseLogDuration(value, problem);
    return options.forMs.has_value();
  }
  // What no test above has taken is handled as --replay-stations, so a new rule in the table needs
  // its own branch before this. Choices are appended in the order given, which StationsOfLog
  // relies on.
  std::optional<StationChoice> choice = ParseStationChoice(value, problem);
  if (choice) options.stations.push_back(std::move(*choice));
  return choice.has_value();
}

std::vector<std::string> ReplayOptionFaults(const ReplayOptions& options) {
  std::vector<std::string> faults;
  if (options.files.empty()) {
    for (const auto& [given, name] : {std::pair{options.speed.has_value(), "--speed"},
                                      {options.from.has_value(), "--from"},
                                      {options.forMs.has_value(), "--for"},
                                      {!options.stations.empty(), "--replay-stations"},
                                      {options.planFile.has_value(), "--replay-plan"}}) {
      if (given) faults.push_back(std::string(name) + " needs a log to replay: --replay FILE.");
    }
    return faults;
  }
  // No choice or a single one suits any number of logs; two choices for three logs are a fault, as
  // are three for two.
  if (options.stations.size() > 1 && options.stations.size() != options.files.size()) {
    faults.push_back("--replay-stations is given " + std::to_string(options.stations.size()) +
                     " times for " + std::to_string(options.files.size()) +
                     " logs: give it once for every log, or once for each.");
  }
  return faults;
}

std::optional<ReplayLog> ReplayLogOfText(std::string_view fileName, std::string_view text,
                                         std::string& error) {
  // The station choice is left at its default here. A log without contacts is not refused at this
  // point but by PlanReplay.
  switch (LogFormatOf(text)) {
    case LogFormat::Cabrillo: return ReplayLog{std::string(fileName), ReadCabrillo(text).log, {}};
    case LogFormat::Adif:
      try {
        return ReplayLog{std::string(fileName), ReadAdifContestLog(text), {}};
      } catch (const AdifFault& fault) {
        error = std::string(fileName) + ":" + std::to_string(fault.Line()) +
                " cannot be read as ADIF: " + fault.what() + ".";
        return std::nullopt;
      }
    case LogFormat::Neither: break;
  }
  error = std::string(fileName) + " is not a contest log: neither Cabrillo nor ADIF.";
  return std::nullopt;
}
