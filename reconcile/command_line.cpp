/*
 * Turns the command line into an Arguments value and holds the usage text. ParseArguments walks
 * the arguments once, sending options through the kOptions table to the action that stores their
 * value and all else to ParseLogArgument. Errors travel as a false result with a one-line message,
 * and the first one stops the walk. What must be present as a whole, a journal and a log, is
 * tested after the walk, so the order of options and logs is free.
 */
#include "reconcile/command_line.h"

#include <algorithm>
#include <iterator>

#include "base/option_argument.h"
#include "base/whole_number.h"

namespace reconcile {

namespace {

// What an option does with its value (empty for a flag, which takes none). False, with a one-line
// message in error, for a value it cannot take.
using OptionAction = bool (*)(Arguments& arguments, std::string_view name, std::string_view value,
                              std::string& error);

// One row of the table. ParseArguments fetches a value just when takesValue is set, so the action
// of a flag is called with an empty one.
struct Option {
  std::string_view name;
  bool takesValue;
  OptionAction action;
};

bool SetTolerance(Arguments& arguments, std::string_view, std::string_view value,
                  std::string& error) {
  const auto seconds = ParseWholeNumber(value, 0, kMaxToleranceSeconds);
  if (!seconds) {
    error = "--tolerance takes a whole number of seconds from 0 to " +
            std::to_string(kMaxToleranceSeconds) + ", not '" + std::string(value) + "'";
    return false;
  }
  // Stored in milliseconds: "90" becomes 90000. The upper limit of a day gives 86,400,000, far
  // within 64 bits.
  arguments.toleranceMs = *seconds * 1000;
  return true;
}

bool SetListLimit(Arguments& arguments, std::string_view, std::string_view value,
                  std::string& error) {
  const auto limit = ParseWholeNumber(value, 0, kMaxListLimit);
  if (!limit) {
    error = "--list takes a whole number of contacts from 0 to " + std::to_string(kMaxListLimit) +
            ", not '" + std::string(value) + "'";
    return false;
  }
  // The cast loses nothing: the parser has bounded the number to 0 through a thousand million,
  // which fits even a 32-bit size_t.
  arguments.listLimit = static_cast<std::size_t>(*limit);
  return true;
}

// The value of an option that names a file cannot be empty.
bool IsFileName(std::string_view name, std::string_view value, std::string& error) {
  if (value.empty()) {
    error = std::string(name) + " needs a file name";
  }
  return !value.empty();
}

// An option whose value names a file, kept in file.
template <std::string Arguments::*file>
bool SetFile(Arguments& arguments, std::string_view name, std::string_view value,
             std::string& error) {
  // The field is a template argument, so each instance has the plain signature of OptionAction and
  // can stand in the table. The value is copied into the string, and a repeated option replaces
  // the earlier name.
  if (!IsFileName(name, value, error)) return false;
  arguments.*file = value;
  return true;
}

// The help actions return the value of their assignment, which is true and so means success. --own
// and --all write the same field, so the later one on the line wins.
constexpr Option kOptions[] = {
    {"--help", false,
     [](Arguments& arguments, auto, auto, auto&) { return arguments.help = true; }},
    {"-h", false, [](Arguments& arguments, auto, auto, auto&) { return arguments.help = true; }},
    {"/?", false, [](Arguments& arguments, auto, auto, auto&) { return arguments.help = true; }},
    {"--own", false,
     [](Arguments& arguments, auto, auto, auto&) {
       arguments.question = Question::Own;
       return true;
     }},
    {"--all", false,
     [](Arguments& arguments, auto, auto, auto&) {
       arguments.question = Question::All;
       return true;
     }},
    {"--tolerance", true, SetTolerance},
    {"--html", true, SetFile<&Arguments::htmlPath>},
    {"--list", true, SetListLimit},
    {"--details", true, SetFile<&Arguments::detailsPath>},
    {"--journal", true,
     [](Arguments& arguments, std::string_view name, std::string_view value, std::string& error) {
       if (!IsFileName(name, value, error)) return false;
       // Appends where the other file options replace, so that --journal can be given once per PC.
       arguments.journals.emplace_back(value);
       return true;
     }},
};

const Option* FindOption(std::string_view name) {
  // The whole name must match, case included; a shortened option is unknown. The pointer stays
  // valid because the table lasts as long as the program.
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [name](const Option& option) { return option.name == name; });
  return found == std::end(kOptions) ? nullptr : found;
}

}  // namespace

LogArgument ParseLogArgument(std::string_view text) {
  // The first "=" divides the text, so later ones belong to the path: "STN3=a=b.adi" is station
  // STN3 and file "a=b.adi". "./a=b.adi" has a slash before its "=" and stays a path, which is how
  // to name such a file without a station.
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos ||
      text.substr(0, equals).find_first_of("/\\:") != std::string_view::npos) {
    return {"", std::string(text)};
  }
  return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

// Fills arguments as it goes, so after a false result they may be partly set and should not be
// used.
bool ParseArguments(const std::vector<std::string_view>& args, Arguments& arguments,
                    std::string& error) {
  bool optionsEnded = false;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view argument = args[at];
    // A lone "-" is taken as a file name, and after "--" everything is, so "-- -x.adi" names the
    // file "-x.adi".
    if (optionsEnded || !argument.starts_with("-") || argument == "-") {
      const LogArgument log = ParseLogArgument(argument);
      // Catches an empty argument as well as "STN3=" with nothing after the sign.
      if (log.path.empty()) {
        error = "the log '" + std::string(argument) + "' names no file";
        return false;
      }
      arguments.logs.push_back(log);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionArgument read = ReadOption(argument);
    const Option* option = FindOption(read.name);
    if (option == nullptr) {
      error = "unknown option '" + std::string(read.name) + "'";
      return false;
    }
    std::string_view value;
    if (option->takesValue) {
      // The index goes along because the value may be the argument that follows, as in "--journal
      // FILE".
      const std::optional<std::string_view> given = OptionValue(read, args, at, error);
      if (!given) {
        return false;
      }
      value = *given;
    }
    if (!option->action(arguments, option->name, value, error)) {
      return false;
    }
  }
  // Help needs neither journal nor log, so it returns before those tests. A bad option elsewhere
  // on the line still fails, as the walk above has already refused it.
  if (arguments.help) {
    return true;
  }
  if (arguments.journals.empty()) {
    error = "no journal: give at least one --journal FILE";
    return false;
  }
  if (arguments.logs.empty()) {
    error = "no log to check: give at least one LOG";
    return false;
  }
  return true;
}

std::string UsageText() {
  // Printed as it stands, line breaks and indents included. The defaults of 120 seconds and 1000
  // contacts are written out here and not taken from the constants, and the options are not taken
  // from kOptions, so a change to either needs one here too. The text must not contain a closing
  // parenthesis directly followed by a double quote, which would end the literal.
  return R"(Usage: vorkaple-reconcile [--own | --all] [--tolerance SECONDS] [--html FILE]
                          [--list N] [--details FILE]
                          --journal FILE [--journal FILE ...] LOG ...

Checks the logs of contest-logger stations against the journals of the
callsigns Vorkaple typed, and reports what each log missed, garbled, misfiled
or doubled.

A LOG is an ADIF file (.adi) or a stationsim record, given as FILE or as
STATION=FILE to name the station whose log it is. A record holds the logs of
all its stations, each named; STATION=FILE takes one of them.

  --all            each log must hold every contact typed anywhere, as the
                   logs of a synchronised network do (default)
  --own            each log must hold the contacts typed at its own station;
                   every ADIF log must then be named with STATION=
  --tolerance S    a logged contact matches a typed one with the same callsign
                   up to S seconds apart (default 120); a time logged to the
                   second or the minute covers its whole second or minute
  --html FILE      also write the report as one HTML page: a grid of the logs
                   by minutes coloured by what went wrong, and charts
  --list N         list at most N contacts of each kind per log in the reports
                   (default 1000); the counts are always whole
  --details FILE   write every missing, garbled and misfiled contact and
                   partial entry logged of every log to FILE, as CSV
  --journal FILE   a journal of a run (give one per PC that typed)
  --help           show this text

As many typed contacts are found as can be. A logged callsign one or two edits
from a typed one that is not in the log, at about the same time, is garbled; a
contact logged on another band or mode than it was typed on is misfiled; a
typed contact logged twice is doubled; logged contacts nobody typed are extra.
Records without a CALL, QSO_DATE or TIME_ON are skipped and listed as unread.
A contact typed with an exchange is found with another exchange when a word
typed is in none of its record's exchange fields (numbers as numbers, case
ignored); a log none of whose records holds an exchange field has its
exchanges reported as not checked.

Exit status: 0 when nothing is missing, garbled, misfiled or doubled, every
exchange typed was checked and found, and every record was read, 1 when
something is not, 2 for unusable input or a bad command line.
)";
}

}  // namespace reconcile
