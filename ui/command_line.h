#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exchange.h"
#include "replay/replay_options.h"
#include "settings/settings_store.h"

// The command line of Vorkaple.exe: settings for this session only, which are never saved, and
// an unattended run (Start once the window is up, a timed stop or steps of rising load, closing
// when the run has stopped).

// The program's exit status.
inline constexpr int kExitRunAsAsked = 0;
inline constexpr int kExitRunNotStarted = 1;
inline constexpr int kExitWrongCommandLine = 2;
// The window could not open, or ended without being closed.
inline constexpr int kExitWindowFailed = 1;

// The longest duration, of --stop-after and of all steps together: about six weeks.
inline constexpr std::int64_t kMaxDurationSeconds = 1000 * 60 * 60;

// One step of a stepped run: an item of the rate list for a time.
struct RateStep {
  int rateIndex = 0;  // into kRateItems
  std::int64_t seconds = 0;
  bool operator==(const RateStep&) const = default;
};

struct CommandLine {
  // Settings for this session, in place of the saved ones.
  std::optional<int> monkeys;
  std::optional<std::string> target;
  std::optional<int> rateIndex;  // into kRateItems
  bool randomBand = false;
  bool randomMode = false;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> mix;  // as given, a valid mix (ParseActionMix)
  std::optional<ExchangeKind> exchange;

  // A contest log replayed instead of drawn contacts, and its plan written without a window.
  ReplayOptions replay;

  // The unattended run.
  bool start = false;
  std::optional<std::int64_t> stopAfterSeconds;
  std::vector<RateStep> steps;
  bool exit = false;

  bool help = false;

  // One message for each fault, naming the argument and what it allows. Of a command line with
  // faults only exit and help count.
  std::vector<std::string> errors;

  // The arguments as given, joined with blanks; an argument that holds a blank or is empty is
  // quoted.
  std::string text;
};

// Reads the arguments, without the program's name. Option names are read in any case, and a
// value may follow its option as the next argument or after "=" ("--monkeys=5").
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// Writes the command line's settings into the session's store: the number of Monkeys, the
// target, the rate (the first step's when there are steps), the random flags when given, the
// seed, the mix and the exchange.
void WriteSessionSettings(const CommandLine& line, SettingsStore& settings);

// What a duration, steps and a rate allow, as the messages about them say it.
inline constexpr std::string_view kDurationForms =
    "a duration is hours, minutes and seconds such as 45s, 30m, 2h or 1h30m, from 1s to 1000h";
inline constexpr std::string_view kStepForms =
    "steps are RATE:DURATION separated by commas, such as 120:10m,240:10m,450:10m";
std::string RateForms();

// "45s", "30m", "2h", "1h30m", "1h30m15s": hours, minutes and seconds in that order, each at most
// once, the units in either case. Seconds from 1 to kMaxDurationSeconds; otherwise nothing, with
// what is allowed in problem.
std::optional<std::int64_t> ParseDuration(std::string_view text, std::string& problem);

// An item of the rate list by its text ("450 Q/h", "Random"), its number ("450") or "random", in
// any case. The item's index, or nothing with what is allowed in problem.
std::optional<int> ParseRate(std::string_view text, std::string& problem);

// "120:10m,240:10m,450:10m": steps of RATE:DURATION separated by commas, the durations together
// at most kMaxDurationSeconds. The steps, or nothing with the step at fault and what is allowed
// in problem.
std::optional<std::vector<RateStep>> ParseSteps(std::string_view text, std::string& problem);

// A duration as the log pane shows it: "45 s", "10 min", "1 h 30 min".
std::string FormatDuration(std::int64_t seconds);

// The arguments, one a line, for the help window.
std::string CommandLineHelp();
