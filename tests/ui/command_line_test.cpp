/*
 * Checks the command line from its arguments to the settings it writes. ParseCommandLine turns
 * arguments into a CommandLine; for accepted forms Describe flattens that into one text, so a
 * single comparison covers the fields set and shows that no other described field was. Wrong forms
 * are compared by their exact error messages, built from the rule texts shared below. Durations
 * are tested apart, both read and shown, and the last test runs a parsed line through
 * WriteSessionSettings into an in-memory profile.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/choice_tables.h"
#include "settings/setting_keys.h"
#include "support/fake_profile_store.h"
#include "ui/command_line.h"

namespace {

// The fields a command line sets, in declaration order: "monkeys=3 rate=450 Q/h start".
std::string Describe(const CommandLine& line) {
  // A field that was not given adds nothing, so an expected text also proves the absence of the
  // others described here. An empty command line gives the empty text.
  std::string text;
  // The blank goes before a field and is left out for the first, so the text has none at either
  // end.
  const auto add = [&text](const std::string& field) { text += (text.empty() ? "" : " ") + field; };
  if (line.monkeys) add("monkeys=" + std::to_string(*line.monkeys));
  if (line.target) add("target=" + *line.target);
  // The line holds an index into the rate list, shown here as its item. at() throws on an index
  // outside the list, so a bad index fails the test instead of reading past the end.
  if (line.rateIndex) add(std::string("rate=") + kRateItems.at(*line.rateIndex));
  if (line.randomBand) add("random-band");
  if (line.randomMode) add("random-mode");
  if (line.seed) add("seed=" + std::to_string(*line.seed));
  if (line.mix) add("mix=" + *line.mix);
  if (line.exchange) add("exchange=" + std::string(ExchangeKindName(*line.exchange)));
  if (line.start) add("start");
  if (line.stopAfterSeconds) add("stop-after=" + std::to_string(*line.stopAfterSeconds));
  // A step shows its rate and its length in seconds: "120:10m" becomes "step=120 Q/h/600".
  for (const RateStep& step : line.steps) {
    add(std::string("step=") + kRateItems.at(step.rateIndex) + "/" + std::to_string(step.seconds));
  }
  for (const std::string& file : line.replay.files) add("replay=" + file);
  // std::to_string writes six decimals, so a speed of 2 is "2.000000" and its first four
  // characters are "2.00".
  if (line.replay.speed) add("speed=" + std::to_string(*line.replay.speed).substr(0, 4));
  if (line.replay.from) add("from=" + line.replay.from->text);
  // Milliseconds are shown as whole minutes: "00:10" is hours and minutes, so 600000 ms and
  // "for=10min".
  if (line.replay.forMs) add("for=" + std::to_string(*line.replay.forMs / 60'000) + "min");
  // Just the number of station choices is shown, so a case with "band" and "one" expects
  // replay-stations=2.
  if (!line.replay.stations.empty()) {
    add("replay-stations=" + std::to_string(line.replay.stations.size()));
  }
  if (line.replay.planFile) add("replay-plan=" + *line.replay.planFile);
  if (line.exit) add("exit");
  if (line.help) add("help");
  // Errors join the text too, so an accepted form that is wrongly refused fails with its message
  // in view.
  for (const std::string& error : line.errors) add("error: " + error);
  return text;
}

// The expected text follows the order of Describe, not that of the arguments: "--exchange none
// --mix dupe:100" expects the mix first.
struct ParseCase {
  std::vector<std::string_view> args;
  std::string expected;
};

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

// The cases also fix what is normalised: option names and rate names match in any letter case, a
// value may follow a blank or "=", "01" is read as 1, and a bare 450 becomes the list's "450 Q/h".
// A repeated switch such as --start is accepted, unlike a repeated --monkeys.
TEST_P(ParseCommandLineTest, ReadsEveryForm) {
  EXPECT_EQ(Describe(ParseCommandLine(GetParam().args)), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, ParseCommandLineTest, testing::Values(
    ParseCase{{}, ""},
    ParseCase{{"--monkeys", "3", "--target", "STN%d", "--rate", "450 Q/h", "--seed", "99", "--start", "--stop-after", "40s", "--exit"},
              "monkeys=3 target=STN%d rate=450 Q/h seed=99 start stop-after=40 exit"},
    ParseCase{{"--monkeys", "50", "--rate", "120"}, "monkeys=50 rate=120 Q/h"},
    ParseCase{{"--monkeys", "01", "--rate", "random"}, "monkeys=1 rate=Random"},
    ParseCase{{"--rate", "Random"}, "rate=Random"},
    ParseCase{{"--rate", "240 q/h"}, "rate=240 Q/h"},
    ParseCase{{"--MONKEYS=7", "--Random-Band", "--random-mode", "--seed=0"}, "monkeys=7 random-band random-mode seed=0"},
    ParseCase{{"--target", "[STN%03d op"}, "target=[STN%03d op"},
    ParseCase{{"--target", "HQ"}, "target=HQ"},
    ParseCase{{"--seed", "4294967295"}, "seed=4294967295"},
    ParseCase{{"--mix", "contact:80, corrected:8,abandoned:4,dupe:4,band:2,mode:2"},
              "mix=contact:80, corrected:8,abandoned:4,dupe:4,band:2,mode:2"},
    ParseCase{{"--Mix=dupe:100"}, "mix=dupe:100"},
    ParseCase{{"--exchange", "zone"}, "exchange=zone"},
    ParseCase{{"--Exchange=SERIAL"}, "exchange=serial"},
    ParseCase{{"--exchange", "none", "--mix", "dupe:100"}, "mix=dupe:100 exchange=none"},
    ParseCase{{"--steps", "120:10m,240:10m,450:10m", "--start", "--exit"},
              "start step=120 Q/h/600 step=240 Q/h/600 step=450 Q/h/600 exit"},
    ParseCase{{"--steps=450 Q/h:1h30m,random:45s"}, "step=450 Q/h/5400 step=Random/45"},
    ParseCase{{"--help"}, "help"},
    ParseCase{{"/?"}, "help"},
    ParseCase{{"--start", "--start", "--exit"}, "start exit"},
    ParseCase{{"--replay", "a.log", "--REPLAY=b.log", "--speed", "2", "--from", "+01:30", "--for", "00:10",
               "--replay-stations", "band", "--replay-stations", "one", "--start", "--exit"},
              "start replay=a.log replay=b.log speed=2.00 from=+01:30 for=10min replay-stations=2 exit"},
    ParseCase{{"--replay", "a.log", "--replay-plan", "plan.csv", "--mix", "contact:80,corrected:10,abandoned:10"},
              "mix=contact:80,corrected:10,abandoned:10 replay=a.log replay-plan=plan.csv"}));
// clang-format on

struct WrongCase {
  // The errors must match in number, order and wording. An unknown argument does not take the next
  // one as its value, so "-monkeys 3" gives two errors, one for "-monkeys" and one for "3".
  std::vector<std::string_view> args;
  std::vector<std::string> errors;
  // True where the arguments hold --exit, which must be read even though another argument is
  // wrong. In "--monkeys --exit" the second is not taken as the number: the value is missing and
  // exit is still set.
  bool exit = false;
};

class WrongCommandLineTest : public testing::TestWithParam<WrongCase> {};

TEST_P(WrongCommandLineTest, NamesTheArgumentAndWhatItAllows) {
  const CommandLine line = ParseCommandLine(GetParam().args);
  EXPECT_EQ(line.errors, GetParam().errors);
  EXPECT_EQ(line.exit, GetParam().exit);
}

// The rule texts with a closing full stop end their message as they are. The rate, duration and
// exchange rules have none, so the cases add it.
const std::string kMonkeysRule = "the number of Monkeys is a whole number from 1 to 50.";
const std::string kTargetRule =
    "the pattern is a window tag with at most one number field, such as STN%d.";
const std::string kRateRule =
    "the rate is an item of the list (Random, 120 Q/h, 180 Q/h, 240 Q/h, 300 Q/h, 360 Q/h, 450 "
    "Q/h), its number such as 450, or random";
// The limits hold for the total, not for one unit: 1000h is 3600000 s and allowed, 1000h1s is one
// second too long. The steps of a run share the same limit together.
const std::string kDurationRule =
    "a duration is hours, minutes and seconds such as 45s, 30m, 2h or 1h30m, from 1s to 1000h";
const std::string kUnknownTail =
    ": Vorkaple.exe takes --monkeys N, --target PATTERN, --rate RATE, --random-band, "
    "--random-mode, --seed S, --mix MIX, --exchange KIND, --start, --stop-after DURATION, --steps "
    "RATE:DURATION,..., --replay FILE, --speed X, --from TIME, --for HH:MM, --replay-stations "
    "CHOICE, --replay-plan FILE.csv, --exit and --help.";
const std::string kExchangeRule = "the exchange is none, zone or serial";

// What the replay's own reader says of a wrong speed.
std::string SpeedRule() {
  // The wording is taken from the reader itself by giving it the refused speed "30", so the case
  // below checks how the command line frames the message without repeating its text. The returned
  // speed is not needed.
  std::string problem;
  ParseReplaySpeed("30", problem);
  return problem;
}
// Shared by the cases with a dupe and a mode share; the mix is well formed in both and is refused
// because of --replay alone.
const std::string kReplayMix =
    "--mix with --replay takes contact, corrected and abandoned only: the log decides the dupes, "
    "bands and modes.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, WrongCommandLineTest, testing::Values(
    WrongCase{{"--fast", "--exit"}, {"Unknown argument \"--fast\"" + kUnknownTail}, true},
    WrongCase{{"-monkeys", "3"}, {"Unknown argument \"-monkeys\"" + kUnknownTail, "Unknown argument \"3\"" + kUnknownTail}},
    WrongCase{{"--monkeys", "0"}, {"--monkeys \"0\": " + kMonkeysRule}},
    WrongCase{{"--monkeys", "51"}, {"--monkeys \"51\": " + kMonkeysRule}},
    WrongCase{{"--monkeys", "-3"}, {"--monkeys \"-3\": " + kMonkeysRule}},
    WrongCase{{"--monkeys", "3x"}, {"--monkeys \"3x\": " + kMonkeysRule}},
    WrongCase{{"--monkeys", "99999999999999999999"}, {"--monkeys \"99999999999999999999\": " + kMonkeysRule}},
    WrongCase{{"--monkeys", "--exit"}, {"--monkeys needs a value N: " + kMonkeysRule}, true},
    WrongCase{{"--monkeys"}, {"--monkeys needs a value N: " + kMonkeysRule}},
    WrongCase{{"--monkeys", "3", "--monkeys", "4"}, {"--monkeys is given twice."}},
    WrongCase{{"--target", "STN%d%d"}, {"--target \"STN%d%d\": " + kTargetRule}},
    WrongCase{{"--target", "STN%s"}, {"--target \"STN%s\": " + kTargetRule}},
    WrongCase{{"--target="}, {"--target \"\": " + kTargetRule}},
    WrongCase{{"--rate", "500"}, {"--rate \"500\": " + kRateRule + "."}},
    WrongCase{{"--rate", "450Q/h"}, {"--rate \"450Q/h\": " + kRateRule + "."}},
    WrongCase{{"--rate", "0"}, {"--rate \"0\": " + kRateRule + "."}},
    WrongCase{{"--seed", "4294967296"}, {"--seed \"4294967296\": the seed is a whole number from 0 to 4294967295."}},
    WrongCase{{"--seed", "-1"}, {"--seed \"-1\": the seed is a whole number from 0 to 4294967295."}},
    WrongCase{{"--mix", "contact:90,typo:10"}, {"--mix \"contact:90,typo:10\": the mix names the unknown kind \"typo\" (known: contact, corrected, abandoned, dupe, band, mode)."}},
    WrongCase{{"--mix", "contact:101"}, {"--mix \"contact:101\": the share of \"contact\" in the mix is \"101\", not a whole number from 0 to 100."}},
    WrongCase{{"--mix", "contact:-5,dupe:105"}, {"--mix \"contact:-5,dupe:105\": the share of \"contact\" in the mix is \"-5\", not a whole number from 0 to 100."}},
    WrongCase{{"--mix", "contact:90"}, {"--mix \"contact:90\": the shares of the mix add up to 90, not 100."}},
    WrongCase{{"--mix", "contact:50,dupe:10,contact:40"}, {"--mix \"contact:50,dupe:10,contact:40\": the mix gives the kind \"contact\" twice."}},
    WrongCase{{"--mix", ""}, {"--mix \"\": the mix is empty."}},
    WrongCase{{"--mix"}, {"--mix needs a value MIX: the mix is kinds of action with their shares in percent, adding up to 100, such as contact:90,corrected:10."}},
    WrongCase{{"--exchange", "cqz"}, {"--exchange \"cqz\": " + kExchangeRule + "."}},
    WrongCase{{"--exchange", "zone,serial"}, {"--exchange \"zone,serial\": " + kExchangeRule + "."}},
    WrongCase{{"--exchange="}, {"--exchange \"\": " + kExchangeRule + "."}},
    WrongCase{{"--exchange", "--exit"}, {"--exchange needs a value KIND: " + kExchangeRule + "."}, true},
    WrongCase{{"--exchange", "zone", "--exchange", "none"}, {"--exchange is given twice."}},
    WrongCase{{"--stop-after", "40"}, {"--stop-after \"40\": " + kDurationRule + "."}},
    WrongCase{{"--stop-after", "0s"}, {"--stop-after \"0s\": " + kDurationRule + "."}},
    WrongCase{{"--stop-after", "1001h"}, {"--stop-after \"1001h\": " + kDurationRule + "."}},
    WrongCase{{"--steps", "120:10m,,450:10m"}, {"--steps \"120:10m,,450:10m\": step 2 \"\" is not RATE:DURATION; steps are RATE:DURATION separated by commas, such as 120:10m,240:10m,450:10m."}},
    WrongCase{{"--steps", "120:10m,500:5m"}, {"--steps \"120:10m,500:5m\": step 2 \"500:5m\": " + kRateRule + "."}},
    WrongCase{{"--steps", "120:10"}, {"--steps \"120:10\": step 1 \"120:10\": " + kDurationRule + "."}},
    WrongCase{{"--steps", "600:1000h,450:1s"}, {"--steps \"600:1000h,450:1s\": step 1 \"600:1000h\": " + kRateRule + "."}},
    WrongCase{{"--steps", "120:1000h,450:1s"}, {"--steps \"120:1000h,450:1s\": the steps last more than 1000h together."}},
    WrongCase{{"--start=yes"}, {"--start takes no value."}},
    WrongCase{{"--steps", "120:1m", "--rate", "450"}, {"--rate and --steps cannot be combined: the steps set the rate."}},
    WrongCase{{"--steps", "120:1m", "--stop-after", "2m"}, {"--stop-after and --steps cannot be combined: a stepped run stops after its last step."}},
    WrongCase{{"--replay", "a.log", "--speed", "30"}, {"--speed \"30\": " + SpeedRule() + "."}},
    WrongCase{{"--replay", "a.log", "--speed", "2", "--speed", "3"}, {"--speed is given twice."}},
    WrongCase{{"--replay-plan", "a.csv", "--exit"}, {"--replay-plan needs a log to replay: --replay FILE."}, true},
    WrongCase{{"--replay", "--exit"}, {"--replay needs a value FILE."}, true},
    WrongCase{{"--replay", "a.log", "--replay-stations", "one", "--replay-stations", "tx", "--replay-stations", "band"},
              {"--replay-stations is given 3 times for 1 logs: give it once for every log, or once for each."}},
    WrongCase{{"--replay", "a.log", "--mix", "contact:90,dupe:10"}, {kReplayMix}},
    WrongCase{{"--replay", "a.log", "--mix", "contact:90,mode:10"}, {kReplayMix}},
    WrongCase{{"--replay", "a.log", "--rate", "450"}, {"--rate and --steps cannot be combined with --replay: the log sets the pace."}}));
// clang-format on

struct DurationCase {
  // No seconds stands for a text that must be refused.
  std::string_view text;
  std::optional<std::int64_t> seconds;
};

class ParseDurationTest : public testing::TestWithParam<DurationCase> {};

// Units may be left out but not repeated or put in another order: "1h30m" is 3600 + 1800 = 5400,
// while "30m1h" and "1m1m" are refused. A number may exceed its unit's usual range, as in "90s",
// and a zero part is fine as long as the total is at least one second. Blanks are refused, even at
// the end.
TEST_P(ParseDurationTest, HoursMinutesSecondsInThatOrder) {
  std::string problem;
  EXPECT_EQ(ParseDuration(GetParam().text, problem), GetParam().seconds);
  // The problem text and the result must agree: a refusal explains itself, and a duration that was
  // read leaves the text empty.
  EXPECT_EQ(problem.empty(), GetParam().seconds.has_value());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Durations, ParseDurationTest, testing::Values(
    DurationCase{"45s", 45}, DurationCase{"30m", 1800}, DurationCase{"2h", 7200},
    DurationCase{"1h30m", 5400}, DurationCase{"1h30m15s", 5415}, DurationCase{"1H30M", 5400},
    DurationCase{"90s", 90}, DurationCase{"1m0s", 60}, DurationCase{"0h1s", 1},
    DurationCase{"1000h", 3600000}, DurationCase{"3600000s", 3600000},
    DurationCase{"", std::nullopt}, DurationCase{"0s", std::nullopt}, DurationCase{"45", std::nullopt},
    DurationCase{"s", std::nullopt}, DurationCase{"30m1h", std::nullopt}, DurationCase{"1m1m", std::nullopt},
    DurationCase{"1h 30m", std::nullopt}, DurationCase{"1d", std::nullopt}, DurationCase{"-5s", std::nullopt},
    DurationCase{"1000h1s", std::nullopt}, DurationCase{"3600001s", std::nullopt},
    DurationCase{"99999999999999999999999s", std::nullopt}, DurationCase{"45s ", std::nullopt}));
// clang-format on

struct FormatCase {
  // Zero is a case here although ParseDuration refuses it, since a time to be shown can have run
  // down to nothing.
  std::int64_t seconds;
  std::string text;
};

class FormatDurationTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDurationTest, ShowsTheUnitsThatAreNotZero) {
  // 3661 is 3600 + 60 + 1 and gives "1 h 1 min 1 s"; 7200 gives "2 h" alone. Zero has no unit to
  // show and still gives "0 s", not an empty text.
  EXPECT_EQ(FormatDuration(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, FormatDurationTest,
                         testing::Values(FormatCase{45, "45 s"}, FormatCase{600, "10 min"},
                                         FormatCase{7200, "2 h"}, FormatCase{5400, "1 h 30 min"},
                                         FormatCase{3661, "1 h 1 min 1 s"},
                                         FormatCase{90, "1 min 30 s"}, FormatCase{0, "0 s"}));

TEST(JoinedArgumentsTest, QuotesArgumentsWithBlanksAndEmptyOnes) {
  // Without quotes the blank in "450 Q/h" would make it look like two arguments, and the empty
  // value would vanish from the text.
  EXPECT_EQ(ParseCommandLine({"--rate", "450 Q/h", "--target", "", "--start"}).text,
            "--rate \"450 Q/h\" --target \"\" --start");
}

TEST(WriteSessionSettingsTest, WritesOnlyWhatTheCommandLineGives) {
  // The key map is global, so it is emptied before it is set up again; entries left by an earlier
  // test in the same process then cannot affect this one.
  g_mapSettingKeys.clear();
  InitSettingKeys();
  struct Row {
    std::vector<std::string_view> args;
    // The whole section expected afterwards. It is a map, so the order of writing does not matter,
    // but an extra key fails the comparison.
    FakeProfileStore::Section written;
  };
  // Rate is written as an index into the list, counted from Random at 0: 450 Q/h is 6 and 240 Q/h
  // is 3. For steps the first one's rate is written, hence 3 for "240:1m,120:1m". Start and exit
  // leave nothing behind, and "Zone" is written under its own lower-case name.
  const std::vector<Row> rows = {
      {{"--start", "--exit"}, {}},
      {{"--monkeys", "3", "--target", "STN%d", "--rate", "450", "--seed", "99"},
       {{"Number", "3"}, {"Target", "STN%d"}, {"Rate", "6"}, {"Seed", "99"}}},
      {{"--steps", "240:1m,120:1m", "--random-band", "--random-mode"},
       {{"Rate", "3"}, {"RandomBand", "1"}, {"RandomMode", "1"}}},
      {{"--mix", "contact:90,corrected:10"}, {{"Mix", "contact:90,corrected:10"}}},
      {{"--exchange", "Zone"}, {{"Exchange", "zone"}}},
  };
  for (const Row& row : rows) {
    // A new profile for each row, so that keys written for one row cannot show up in the next.
    FakeProfileStore profile;
    SettingsStore settings(profile);
    WriteSessionSettings(ParseCommandLine(row.args), settings);
    // Indexing creates the section if nothing was written, so the row with no settings compares an
    // empty section with an empty one.
    EXPECT_EQ(profile.sections["Monkeys"], row.written) << testing::PrintToString(row.args);
  }
}

}  // namespace
