/*
 * Turns command-line arguments into an Options value and supplies the help text. ParseOptions
 * walks the arguments, finds each name in the table Rules() builds, and lets the rule's ValueUse
 * decide whether a value is fetched, refused or passed over. The rule's action then checks the
 * text and writes one field of Options, or fills error and returns false, which ends the walk.
 * Most actions are closures made by small factories that bind a pointer to member, so a new plain
 * option needs a field, a row in the table and its lines in the usage text.
 */
#include "stationsim/options.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "base/option_argument.h"
#include "base/whole_number.h"
#include "engine/station_name.h"

namespace stationsim {

namespace {

constexpr int kMsPerSecond = 1000;
// Three digits reach down to one millisecond. A fourth would bring the scale in ParseSeconds to 0
// and be lost without notice.
constexpr std::size_t kMaxFractionDigits = 3;

// Seconds as digits with an optional fraction of up to three digits ("2", "0.5"), in milliseconds.
std::optional<std::int64_t> ParseSeconds(std::string_view text) {
  // Without a point, find gives npos and substr(0, npos) is the whole text, so "2" takes the same
  // path as "2.5" with an empty fraction.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction;
  if (point != std::string_view::npos) {
    fraction = text.substr(point + 1);
    // "2." is refused for its empty fraction. The digits are checked here because the loop below
    // subtracts '0' from each character without looking at it.
    if (fraction.empty() || fraction.size() > kMaxFractionDigits ||
        !std::all_of(fraction.begin(), fraction.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
  }
  // ".5" has no whole part and is refused, so half a second must be written "0.5". Signs are
  // turned away here, whatever ParseWholeNumber would make of them.
  if (whole.empty() || whole.front() == '+' || whole.front() == '-') {
    return std::nullopt;
  }
  const auto seconds = ParseWholeNumber(whole, 0, kMaxCloseAfterSeconds);
  if (!seconds) {
    return std::nullopt;
  }
  std::int64_t ms = *seconds * kMsPerSecond;
  // Each fraction digit is worth a tenth of the one before. "2.05" starts at 2000 ms; the 0 at
  // scale 100 adds nothing and the 5 at scale 10 adds 50, giving 2050.
  std::int64_t scale = kMsPerSecond;
  for (char digit : fraction) {
    scale /= 10;
    ms += (digit - '0') * scale;
  }
  return ms;
}

bool HasControlCharacter(std::string_view text) {
  // Where char is signed, bytes from 128 up are negative and would compare below the blank. The
  // cast keeps accented letters and other high bytes from counting as control characters, which
  // here are the codes 0 to 31.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text).push_back('\'');
  return quoted;
}

// Takes one option's value (empty for a flag) into options. False for a value it cannot take,
// with a one-line message in error.
using OptionAction = std::function<bool(std::string_view name, std::string_view value,
                                        Options& options, std::string& error)>;

// What an option does with a value given after '=': --help=x still asks for help.
enum class ValueUse { Taken, Refused, Ignored };

// One row of the option table. ParseOptions applies value before it calls action, so an action for
// a Refused or Ignored option gets an empty text and need not check it.
struct OptionRule {
  std::string_view name;
  ValueUse value;
  OptionAction action;
};

// Builds the action for a numeric option. Field is deduced from the pointer to member, so int and
// std::int64_t fields share this code. The default min of 1 refuses a typed 0, which for the
// "every N-th" options is the field's value for off; leaving the option out is the way to get it.
// --sync-delay passes 0 as min, since no delay is a valid choice there.
template <typename Field>
OptionAction WholeNumber(std::int64_t max, Field Options::*field, std::int64_t min = 1) {
  return [min, max, field](std::string_view name, std::string_view text, Options& options,
                           std::string& error) {
    const auto number = ParseWholeNumber(text, min, max);
    if (!number) {
      error = std::string(name) + " takes a whole number from " + std::to_string(min) + " to " +
              std::to_string(max) + ", not " + Quoted(text);
      return false;
    }
    // The range check has to come before this cast. The int fields, stations and first, have
    // maximums of 200 and 1000000, which an int holds.
    options.*field = static_cast<Field>(*number);
    return true;
  };
}

// Any text, or with need any but an empty one: "<name> needs <need>".
OptionAction Text(std::string Options::*field, std::string_view need = {}) {
  // The closure keeps need as a view, not a copy, and lives as long as the static table. Pass only
  // text that lasts as long, such as the string literals used in Rules().
  return [field, need](std::string_view name, std::string_view text, Options& options,
                       std::string& error) {
    if (!need.empty() && text.empty()) {
      error = std::string(name) + " needs " + std::string(need);
      return false;
    }
    options.*field = text;
    return true;
  };
}

// A text the window titles show: no control characters.
OptionAction Shown(OptionAction then) {
  // Wraps another action and runs it only after the check has passed, so a refused text never
  // reaches the field. With "--op" it runs Text second, and an empty name passes the check here
  // and is then refused there.
  return [then = std::move(then)](std::string_view name, std::string_view text, Options& options,
                                  std::string& error) {
    if (HasControlCharacter(text)) {
      error = std::string(name) + " must not hold control characters";
      return false;
    }
    return then(name, text, options, error);
  };
}

OptionAction Flag(bool Options::*field) {
  return [field](std::string_view, std::string_view, Options& options, std::string&) {
    // The assignment has the value true, so this one statement both sets the flag and reports
    // success.
    return options.*field = true;
  };
}

bool TakePattern(std::string_view, std::string_view text, Options& options, std::string& error) {
  // The pattern must hold exactly one number conversion: with none, all stations would share one
  // name, and with more, formatting would ask for arguments beyond the station number. The text is
  // stored only after this check, so a refused pattern leaves the previous one in place.
  if (ClassifyStationPattern(text) != StationPatternKind::Numbered) {
    error =
        "--pattern needs exactly one %d or %i conversion of the station number "
        "(flags, width and precision of up to 3 digits allowed, %% for a percent sign), "
        "not " +
        Quoted(text);
    return false;
  }
  options.pattern = text;
  return true;
}

bool TakeCloseAfter(std::string_view, std::string_view text, Options& options, std::string& error) {
  const auto ms = ParseSeconds(text);
  // Zero is refused in any spelling, "0" or "0.000", because closeAfterMs uses 0 for staying open
  // until the windows are closed. The smallest time accepted is "0.001", stored as 1.
  if (!ms || *ms == 0) {
    error = "--close-after takes a number of seconds above 0 and up to " +
            std::to_string(kMaxCloseAfterSeconds) + " (like 2 or 0.5), not " + Quoted(text);
    return false;
  }
  options.closeAfterMs = *ms;
  return true;
}

bool TakeAdifExchange(std::string_view name, std::string_view text, Options& options,
                      std::string& error) {
  static constexpr std::pair<std::string_view, AdifExchange> kWords[] = {
      {"string", AdifExchange::String}, {"cqz", AdifExchange::Cqz}, {"srx", AdifExchange::Srx}};
  // Looks the text up by the first half of each pair. The match is exact and minds case, so "cqz"
  // is found and "CQZ" gets the error. A new AdifExchange value needs a pair here and its word in
  // the message below.
  const auto word =
      std::ranges::find(kWords, text, &std::pair<std::string_view, AdifExchange>::first);
  if (word == std::end(kWords)) {
    error = std::string(name) + " takes string, cqz or srx, not " + Quoted(text);
    return false;
  }
  options.adifExchange = word->second;
  return true;
}

// The table is built on the first call and then shared. It must be returned by reference:
// ParseOptions compares an iterator from one call with the end() of another, which is valid only
// when both belong to the same vector.
const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = {
      {"--stations", ValueUse::Taken, WholeNumber(kMaxStations, &Options::stations)},
      {"--first", ValueUse::Taken, WholeNumber(kMaxFirstStation, &Options::first)},
      {"--pattern", ValueUse::Taken, Shown(TakePattern)},
      {"--op", ValueUse::Taken, Shown(Text(&Options::op, "an operator name"))},
      {"--contest", ValueUse::Taken, Shown(Text(&Options::contest))},
      {"--record", ValueUse::Taken, Text(&Options::recordPath, "a file name")},
      {"--close-after", ValueUse::Taken, TakeCloseAfter},
      {"--adif", ValueUse::Taken, Text(&Options::adifFolder, "a folder")},
      {"--adif-exchange", ValueUse::Taken, TakeAdifExchange},
      {"--drop-every", ValueUse::Taken, WholeNumber(kMaxDropEvery, &Options::dropEvery)},
      {"--misfile-every", ValueUse::Taken, WholeNumber(kMaxMisfileEvery, &Options::misfileEvery)},
      {"--garble-exchange-every", ValueUse::Taken,
       WholeNumber(kMaxGarbleExchangeEvery, &Options::garbleExchangeEvery)},
      {"--sync-delay", ValueUse::Taken, WholeNumber(kMaxSyncDelayMs, &Options::syncDelayMs, 0)},
      {"--nosync", ValueUse::Refused, Flag(&Options::noSync)},
      {"--unicode", ValueUse::Refused, Flag(&Options::unicode)},
      {"--help", ValueUse::Ignored, Flag(&Options::help)},
      {"-h", ValueUse::Ignored, Flag(&Options::help)},
      {"/?", ValueUse::Ignored, Flag(&Options::help)},
  };
  return rules;
}

}  // namespace

// Arguments are applied in order, so with "--stations 5 --stations 8" the later value, 8, stays.
// An empty list succeeds and leaves options as the caller passed it. The first failure stops the
// loop, with the fields set so far kept. --help sets its flag like the others and does not stop
// the loop, so a bad argument after it still fails.
bool ParseOptions(const std::vector<std::string_view>& args, Options& options, std::string& error) {
  for (std::size_t at = 0; at < args.size(); ++at) {
    const OptionArgument option = ReadOption(args[at]);
    const std::string_view name = option.name;
    const auto rule = std::ranges::find(Rules(), name, &OptionRule::name);
    if (rule == Rules().end()) {
      // The leading dash only picks the wording: "--foo" is an unknown option, while "foo" and
      // "/x" are unexpected arguments.
      error = name.starts_with("-") ? "unknown option " + Quoted(name)
                                    : "unexpected argument " + Quoted(name);
      return false;
    }
    std::string_view text;
    if (rule->value == ValueUse::Taken) {
      // OptionValue gets the whole list and the index as well, since a value may stand in the
      // argument after its name, as in "--stations 20".
      const std::optional<std::string_view> value = OptionValue(option, args, at, error);
      if (!value) return false;
      text = *value;
    } else if (rule->value == ValueUse::Refused && option.value) {
      error = std::string(name) + " takes no value";
      return false;
    }
    if (!rule->action(name, text, options, error)) return false;
  }
  return true;
}

std::string UsageText() {
  // The raw string is printed as it stands, line breaks and blanks included. Its limits and
  // defaults are typed by hand: "1 to 200 (default 50)" repeats kMaxStations and the initial value
  // of Options::stations. Change them together with options.h, and the account of the record
  // together with the line builders in record.cpp.
  return R"(Usage: stationsim [options]

Plays a network of contest-logger stations on one desktop: one window per
station, titled "TL - <contest> [<name>]", or "TL - <contest> [<name> op:<op>]"
with --op. Characters posted to a window as WM_CHAR are typed into its entry
line; backspace edits it and Enter takes the entry: a band (160 80 40 20 15 10)
or mode (SSB CW) changes the station's band or mode, NOSYNC and SYNC switch
sync, CLEARLOGNOW empties the log, EXIT closes the window, and anything else is
logged as a contact: its first word is the callsign, the rest (after the
blanks) the exchange, as in "K1ABC 599 05" or "K1ABC 59 1234"; an entry of
one word is a callsign alone. Blanks at both ends of an entry are dropped. An
entry that ends with a command and holds more text before it (a command typed
into the middle of a callsign, like "K1ANOSYNC") is cut off, as is text left
on the entry line when the window closes. The program ends when every window
is closed, and prints a summary per station.

The stations form a network: with sync on, a contact logged at one station is
logged, after the sync delay, at every other station whose sync is on, with
the time, band, mode and exchange of the station that logged it. A station
with sync off neither sends nor receives; SYNC sends what it logged meanwhile
and fetches what it missed.

Options:
  --stations N       number of stations, 1 to 200 (default 50)
  --first N          number of the first station, 1 to 1000000 (default 1)
  --pattern TEXT     station name, printf-style, exactly one %d or %i
                     conversion of the station number (default STN%d)
  --op NAME          show the operator NAME in every title
  --contest TEXT     contest text of the titles (default Contest)
  --record FILE      write every character and entry to FILE (replaced)
  --close-after S    close every window and exit after S seconds (like 2 or
                     0.5); without it the program runs until its windows close
  --adif DIR         keep each station's ADIF log in DIR/<name>.adi as it grows
  --adif-exchange F  where the ADIF logs keep an exchange after its report
                     (its first word, in RST_RCVD): string puts the rest in
                     SRX_STRING (default); cqz in CQZ, srx in SRX, when it is
                     a number of 1 to 9 digits (else in SRX_STRING)
  --drop-every N     each station takes but leaves out of its log every N-th
                     contact, 1 to 1000000 (default: log every contact)
  --misfile-every N  every N-th contact synced is logged at the receiving
                     stations on their own band, 1 to 1000000 (default: none)
  --garble-exchange-every N
                     each station logs every N-th synced contact that has an
                     exchange with one character of the exchange changed, 1 to
                     1000000 (default: none)
  --sync-delay MS    milliseconds a synced contact takes to reach the other
                     stations, 0 to 60000 (default 200)
  --nosync           start every station with sync off: each log holds the
                     station's own contacts only
  --unicode          make the station windows Unicode: characters posted as
                     ANSI reach them converted from the ANSI code page, and
                     are turned back into its bytes
  --help             show this text

The record has one line per event, fields split by single blanks, times in
milliseconds since the program started, lines ending with LF:
  0 0 clock <UTC time at the start, like 2026-12-17T04:05:06.789Z>
  <ms> <station> open <title>
  <ms> 0 ready <stations>
  <ms> <station> char <byte value, decimal>
  <ms> <station> entry <kind> <text>
      kind: contact band mode command empty cutoff dropped; text: the entry
      without its end blanks, as received (bytes 32 to 255), absent for empty;
      a contact's text is its callsign and, after a blank, its exchange
  <ms> <station> synced <from> <time> <band> <mode> <call> <exchange>
      a contact of station <from> logged at <station>; <time> is the sender's
      time, <band> the band it was logged on, <exchange> the exchange it was
      logged with (absent when it has none)
  <ms> <station> close
  <ms> <station> summary contacts=<n> chars=<n> cutoffs=<n> rate=<q/h> band=<band> mode=<mode>
      with --drop-every, followed by dropped=<n>; with --garble-exchange-every,
      then by garbled-exchanges=<n>
  <ms> 0 total stations=<n> contacts=<n> chars=<n> cutoffs=<n> rate=<q/h>
rate is the contacts after the first per hour from the first to the latest
contact, with one decimal. Every line is flushed as it is written.

Exit status: 0 when done, 1 when the windows, the record or the ADIF logs
could not be made or written, 2 for a bad argument.
)";
}

}  // namespace stationsim
