/*
 * Turns the program's arguments into a CommandLine and writes the session's choices into the
 * settings store. ParseCommandLine looks each name up in a table whose rows carry the value's rule
 * and the function that stores it, and turns to the replay options when the table has no such
 * name. A fault does not end the reading: faults gather in errors, and the checks on combinations
 * run last, when the order of the arguments no longer matters. WriteSessionSettings does not look
 * at errors; it writes whichever fields are set.
 */
#include "ui/command_line.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/option_argument.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "data/choice_tables.h"
#include "engine/action_mix.h"
#include "engine/run_control.h"
#include "engine/station_name.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"

namespace {

constexpr std::string_view kArgumentList =
    "--monkeys N, --target PATTERN, --rate RATE, --random-band, --random-mode, --seed S, "
    "--mix MIX, --exchange KIND, --start, --stop-after DURATION, --steps RATE:DURATION,..., "
    "--replay FILE, --speed X, --from TIME, --for HH:MM, --replay-stations CHOICE, "
    "--replay-plan FILE.csv, --exit and --help";

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

// The parser's sentence as the end of an argument's message: "the mix is empty".
std::string AsClause(std::string sentence) {
  // ParseCommandLine puts the option and value in front and its own full stop behind, so the
  // capital and one closing stop have to go.
  if (!sentence.empty()) sentence.front() = AsciiLower(sentence.front());
  if (sentence.ends_with('.')) sentence.pop_back();
  return sentence;
}

std::string JoinArguments(const std::vector<std::string_view>& args) {
  std::string text;
  for (const std::string_view arg : args) {
    if (!text.empty()) text += ' ';
    // An empty argument is quoted too, as it would otherwise vanish from the joined text.
    const bool quote = arg.empty() || arg.find_first_of(" \t") != std::string_view::npos;
    text += quote ? Quoted(arg) : std::string(arg);
  }
  return text;
}

// What one option does with its value (empty for a flag). False for a value it cannot take, with
// what it allows in problem, which comes filled with the option's own rule.
using OptionAction = std::function<bool(CommandLine&, std::string_view, std::string&)>;

// One row of the option table. An empty valueName is what makes an option a flag: ParseCommandLine
// then refuses a value and allows repeats.
struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string allowed;         // the rule of its value
  OptionAction action;
};

// The assignment's own value is returned, so a flag's action always reports success.
bool SetFlag(bool& flag) { return flag = true; }

// Built on the first call and kept for the program's life, so the pointers FindOption hands out
// stay valid.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--monkeys", "N",
       "the number of Monkeys is a whole number from 1 to " + std::to_string(kMaxMonkeys),
       [](CommandLine& line, std::string_view value, std::string&) {
         // A refused number becomes 0, below the lowest one allowed, so the next line turns it
         // down; the field then holds 0 beside the error.
         line.monkeys = static_cast<int>(ParseWholeNumber(value, 1, kMaxMonkeys).value_or(0));
         return *line.monkeys >= 1;
       }},
      {"--target", "PATTERN",
       "the pattern is a window tag with at most one number field, such as STN%d",
       [](CommandLine& line, std::string_view value, std::string&) {
         line.target = std::string(value);
         return !value.empty() && ClassifyStationPattern(value) != StationPatternKind::Invalid;
       }},
      {"--rate", "RATE", RateForms(),
       [](CommandLine& line, std::string_view value, std::string& problem) {
         line.rateIndex = ParseRate(value, problem);
         return line.rateIndex.has_value();
       }},
      {"--random-band", "", "",
       [](CommandLine& line, auto, auto&) { return SetFlag(line.randomBand); }},
      {"--random-mode", "", "",
       [](CommandLine& line, auto, auto&) { return SetFlag(line.randomMode); }},
      {"--seed", "S", "the seed is a whole number from 0 to 4294967295",
       [](CommandLine& line, std::string_view value, std::string&) {
         line.seed = ParseSeed(value);
         return line.seed.has_value();
       }},
      {"--mix", "MIX",
       "the mix is kinds of action with their shares in percent, adding up to 100, such as "
       "contact:90,corrected:10",
       [](CommandLine& line, std::string_view value, std::string& problem) {
         std::string error;
         // Parsed here only to check it: the text itself is stored, and AddReplayFaults parses it
         // again when it needs the shares.
         if (!ParseActionMix(value, error)) {
           problem = AsClause(error);
           return false;
         }
         line.mix = std::string(value);
         return true;
       }},
      {"--exchange", "KIND", "the exchange is " + std::string(kExchangeKindNames),
       [](CommandLine& line, std::string_view value, std::string&) {
         std::string name(value);
         // ParseExchangeKind is handed lower case, so the user may write the kind in any case.
         for (char& c : name) c = AsciiLower(c);
         line.exchange = ParseExchangeKind(name);
         return line.exchange.has_value();
       }},
      {"--start", "", "", [](CommandLine& line, auto, auto&) { return SetFlag(line.start); }},
      {"--stop-after", "DURATION", std::string(kDurationForms),
       [](CommandLine& line, std::string_view value, std::string& problem) {
         line.stopAfterSeconds = ParseDuration(value, problem);
         return line.stopAfterSeconds.has_value();
       }},
      {"--steps", "RATE:DURATION,...", std::string(kStepForms),
       [](CommandLine& line, std::string_view value, std::string& problem) {
         auto steps = ParseSteps(value, problem);
         // A refused list leaves steps empty, which the later checks and WriteSessionSettings read
         // as no steps given.
         if (steps) line.steps = std::move(*steps);
         return steps.has_value();
       }},
      {"--exit", "", "", [](CommandLine& line, auto, auto&) { return SetFlag(line.exit); }},
      {"--help", "", "", [](CommandLine& line, auto, auto&) { return SetFlag(line.help); }},
      {"/?", "", "", [](CommandLine& line, auto, auto&) { return SetFlag(line.help); }},
  };
  return options;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options()) {
    if (EqualsIgnoringAsciiCase(option.name, name)) return &option;
  }
  return nullptr;
}

// What a replay cannot be combined with: the log decides the dupes, bands and modes, and the rate
// list does not apply to it.
void AddReplayFaults(CommandLine& line) {
  // These faults are collected even when no replay file is named; the checks below apply only to
  // an actual replay.
  for (std::string& fault : ReplayOptionFaults(line.replay))
    line.errors.push_back(std::move(fault));
  if (line.replay.files.empty()) return;
  if (line.mix) {
    std::string error;
    const auto mix = ParseActionMix(*line.mix, error);
    for (const ActionKind kind : {ActionKind::Dupe, ActionKind::Band, ActionKind::Mode}) {
      if (mix && mix->percent[static_cast<int>(kind)] > 0) {
        line.errors.push_back(
            "--mix with --replay takes contact, corrected and abandoned only: "
            "the log decides the dupes, bands and modes.");
        // One message covers all three kinds, so a mix with shares for both dupes and bands is
        // reported once.
        break;
      }
    }
  }
  if (!line.steps.empty() || line.rateIndex) {
    line.errors.push_back(
        "--rate and --steps cannot be combined with --replay: the log sets the "
        "pace.");
  }
}

// An argument that cannot be a value: the next option.
bool LooksLikeOption(std::string_view arg) { return arg.starts_with("--") || arg == "/?"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  line.text = JoinArguments(args);
  std::vector<std::string_view> given;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view arg = args[at];
    const OptionArgument read = ReadOption(arg);
    const Option* option = FindOption(read.name);
    // The table comes first; a replay option is looked for only when it has no match. Past the
    // check below, exactly one of the two pointers is set.
    const ReplayOptionRule* replayRule = option == nullptr ? FindReplayOption(read.name) : nullptr;
    if (option == nullptr && replayRule == nullptr) {
      line.errors.push_back("Unknown argument " + Quoted(arg) + ": Vorkaple.exe takes " +
                            std::string(kArgumentList) + ".");
      continue;
    }
    // The table's spelling replaces the user's, so --SEED and --seed count as the same option in
    // given and in the messages.
    const std::string_view name = option != nullptr ? option->name : replayRule->name;
    const std::string_view valueName =
        option != nullptr ? option->valueName : replayRule->valueName;
    const bool takesValue = !valueName.empty();
    std::string_view value;
    if (read.value) {
      value = *read.value;
      if (!takesValue) {
        line.errors.push_back(std::string(name) + " takes no value.");
        continue;
      }
    } else if (takesValue) {
      // The next argument is left unread when it looks like an option: "--seed --start" reports
      // the missing seed and still sets start. Something like "-5" has a single dash, so it is
      // taken as the value and left to the action to judge.
      if (at + 1 == args.size() || LooksLikeOption(args[at + 1])) {
        line.errors.push_back(std::string(name) + " needs a value " + std::string(valueName) +
                              (option != nullptr ? ": " + option->allowed : std::string()) + ".");
        continue;
      }
      // Steps over the value, so the loop does not read it again as an option.
      value = args[++at];
    }
    const bool repeats = replayRule != nullptr && replayRule->repeats;
    // Flags may be repeated without harm, and some replay options are meant to be. For the rest
    // the first one counts, even if its value was refused: "--monkeys 0 --monkeys 5" gives one
    // error for the 0 and one for the repeat, and the 5 is not stored.
    if (takesValue && !repeats && std::ranges::find(given, name) != given.end()) {
      line.errors.push_back(std::string(name) + " is given twice.");
      continue;
    }
    given.push_back(name);
    // Starts as the option's general rule; an action that knows better, such as that of --mix,
    // overwrites it with the precise reason.
    std::string problem = option != nullptr ? option->allowed : std::string();
    const bool taken = option != nullptr
                           ? option->action(line, value, problem)
                           : ReadReplayOption(*replayRule, value, line.replay, problem);
    if (!taken) {
      line.errors.push_back(std::string(name) + " " + Quoted(value) + ": " + problem + ".");
    }
  }
  AddReplayFaults(line);
  // Looked at apart from the replay check, so steps and a rate given with a replay file bring both
  // messages.
  if (!line.steps.empty() && line.rateIndex) {
    line.errors.push_back("--rate and --steps cannot be combined: the steps set the rate.");
  }
  if (!line.steps.empty() && line.stopAfterSeconds) {
    line.errors.push_back(
        "--stop-after and --steps cannot be combined: a stepped run stops after its last step.");
  }
  return line;
}

// Writes only what was given, so every other setting keeps the value the store already has. The
// random flags can therefore switch a setting on but not off.
void WriteSessionSettings(const CommandLine& line, SettingsStore& settings) {
  if (line.monkeys) settings.WriteSettingInt(SETTING_NUMBER, *line.monkeys);
  if (line.target) settings.WriteSetting(SETTING_TARGET, *line.target);
  // A stepped run begins at its first step's rate, so that one is written; it also wins if a rate
  // is set as well.
  if (!line.steps.empty()) {
    settings.WriteSettingInt(SETTING_RATE, line.steps.front().rateIndex);
  } else if (line.rateIndex) {
    settings.WriteSettingInt(SETTING_RATE, *line.rateIndex);
  }
  if (line.randomBand) settings.WriteSetting(SETTING_RANDOMBAND, "1");
  if (line.randomMode) settings.WriteSetting(SETTING_RANDOMMODE, "1");
  // Written as text, since the highest seed, 4294967295, does not fit a signed 32-bit int.
  if (line.seed) settings.WriteSetting(SETTING_SEED, std::to_string(*line.seed));
  if (line.mix) settings.WriteSetting(SETTING_MIX, *line.mix);
  if (line.exchange) {
    settings.WriteSetting(SETTING_EXCHANGE, std::string(ExchangeKindName(*line.exchange)));
  }
}
