/*
 * Tests the replay options from the command line to the log. Read plays the part of a program's
 * parser: it looks up each option, takes its value, stores it in a ReplayOptions and finally
 * collects the faults of the whole. The tests then look at the stored options or at the exact
 * fault texts. The last test feeds file contents to ReplayLogOfText and checks which formats it
 * accepts.
 */
#include "replay/replay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/option_argument.h"

namespace {

// The arguments read as a program's parser would: each replay option's value taken, the faults
// of each value and of the whole listed.
std::vector<std::string> Read(const std::vector<std::string_view>& args, ReplayOptions& options) {
  std::vector<std::string> faults;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const OptionArgument option = ReadOption(args[at]);
    const ReplayOptionRule* rule = FindReplayOption(option.name);
    if (rule == nullptr) {
      faults.push_back("not a replay option: " + std::string(option.name));
      continue;
    }
    std::string problem;
    // The value may be part of the argument, as in --for=00:10, or be the next one. In the second
    // case the call has to move the index on, or the loop would take the value for an option.
    const std::optional<std::string_view> value = OptionValue(option, args, at, problem);
    if (value && !ReadReplayOption(*rule, *value, options, problem)) {
      // The option's name is put in front only for a bad value; the text for a missing one names
      // the option already.
      faults.push_back(std::string(rule->name) + ": " + problem);
    } else if (!value) {
      faults.push_back(problem);
    }
  }
  // Checked last, since faults such as a speed without a log show only when all arguments have
  // been read.
  for (std::string& fault : ReplayOptionFaults(options)) faults.push_back(std::move(fault));
  return faults;
}

TEST(ReplayOptionsTest, ReadsEveryOption) {
  ReplayOptions options;
  EXPECT_FALSE(options.Any());
  // Mixes the accepted forms: a name in capitals, a value after = or as the next argument, and a
  // speed with or without the x.
  EXPECT_EQ(Read({"--replay", "a.log", "--REPLAY=b.log", "--speed", "x2.5", "--from", "+01:00",
                  "--for=00:10", "--replay-stations", "band", "--replay-stations", "20=STN9",
                  "--replay-plan", "plan.csv"},
                 options),
            std::vector<std::string>{});
  EXPECT_TRUE(options.Any());
  EXPECT_EQ(options.files, (std::vector<std::string>{"a.log", "b.log"}));
  const ReplayPace pace = options.Pace();
  EXPECT_EQ(pace.speed, 2.5);
  EXPECT_EQ(pace.from.kind, ReplayFrom::Kind::AfterFirst);
  // One hour in milliseconds, counted from the log's first contact.
  EXPECT_EQ(pace.from.ms, 3'600'000);
  EXPECT_EQ(pace.forMs, 600'000);
  // With as many station choices as logs they pair up in order: band goes to a.log and the table
  // to b.log.
  EXPECT_EQ(options.StationsOfLog(0).rule, StationRule::Band);
  EXPECT_EQ(options.StationsOfLog(1).rule, StationRule::Table);
  EXPECT_EQ(options.planFile, "plan.csv");
}

TEST(ReplayOptionsTest, DefaultsAndOneStationChoiceForEveryLog) {
  ReplayOptions options;
  EXPECT_EQ(Read({"--replay", "a.log", "--replay", "b.log"}, options), std::vector<std::string>{});
  EXPECT_EQ(options.Pace().speed, 1);
  EXPECT_EQ(options.Pace().from.kind, ReplayFrom::Kind::FirstContact);
  EXPECT_FALSE(options.Pace().forMs);
  EXPECT_EQ(options.StationsOfLog(1).rule, StationRule::Automatic);
  // A single choice serves every log, so index 1 gets it too instead of running past the end of
  // the list.
  options.stations = {StationChoice{StationRule::One, {}}};
  EXPECT_EQ(options.StationsOfLog(0).rule, StationRule::One);
  EXPECT_EQ(options.StationsOfLog(1).rule, StationRule::One);
}

// The arguments are views of string literals, which live as long as the program, so the table may
// hold them without copies.
struct FaultCase {
  std::vector<std::string_view> args;
  std::vector<std::string> faults;
};

// The texts are compared whole and in order. --speed and --replay-plan without a log give one
// fault each, while two station choices for three logs fit neither rule, one for all or one for
// each.
TEST(ReplayOptionsTest, SaysWhatIsWrong) {
  // clang-format off
  const std::vector<FaultCase> cases = {
      {{"--replay", "a.log", "--speed", "25"}, {"--speed: the speed is a number from 0.5 to 20, such as 2 or 0.5"}},
      {{"--replay", "a.log", "--from", "25:00"}, {"--from: the start is a UTC time of the log such as 2010-11-27 13:00 or 13:00, or +HH:MM after its first contact such as +02:30"}},
      {{"--replay", "a.log", "--for", "0:00"}, {"--for: the duration is HH:MM of log time, such as 00:10 or 48:00"}},
      {{"--replay", "a.log", "--replay-stations", "bands"}, {"--replay-stations: the stations are band, tx, one or a table of BAND=STATION separated by commas, such as 160=STN1,80=STN2,40=STN3"}},
      {{"--replay", ""}, {"--replay: the log is a Cabrillo file's name"}},
      {{"--replay"}, {"--replay needs a value"}},
      {{"--speed", "2", "--replay-plan", "p.csv"}, {"--speed needs a log to replay: --replay FILE.", "--replay-plan needs a log to replay: --replay FILE."}},
      {{"--replay", "a.log", "--replay", "b.log", "--replay", "c.log", "--replay-stations", "one", "--replay-stations", "tx"},
       {"--replay-stations is given 2 times for 3 logs: give it once for every log, or once for each."}},
  };
  // clang-format on
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ReplayOptions options;
    EXPECT_EQ(Read(c.args, options), c.faults);
  }
}

TEST(ReplayOptionsTest, ReadsCabrilloAndAdifLogsAndRefusesOtherFiles) {
  std::string error;
  const std::optional<ReplayLog> log = ReplayLogOfText(
      "a.log", "START-OF-LOG: 3.0\r\nQSO: 14025 CW 2010-11-27 1300 K1LZ 599 05 DL1ABC 599 14\r\n",
      error);
  ASSERT_TRUE(log) << error;
  EXPECT_EQ(log->fileName, "a.log");
  ASSERT_EQ(log->log.contacts.size(), 1u);
  // Of the two calls in the QSO line the second is the received one; K1LZ is the station that
  // sent.
  EXPECT_EQ(log->log.contacts[0].receivedCall, "DL1ABC");

  // The second record has a call but no date or time, so it is skipped and counted while the first
  // is still read.
  const std::optional<ReplayLog> adif = ReplayLogOfText(
      "b.adi",
      "<EOH>\n<CALL:5>K1ABC<QSO_DATE:8>20101127<TIME_ON:4>1300<BAND:3>20m<MODE:2>CW<EOR>\n"
      "<CALL:5>K2ABC<EOR>\n",
      error);
  ASSERT_TRUE(adif) << error;
  ASSERT_EQ(adif->log.contacts.size(), 1u);
  EXPECT_EQ(adif->log.contacts[0].receivedCall, "K1ABC");
  EXPECT_EQ(adif->log.skippedCount, 1u);

  // The date announces eight characters and the text ends after four. A file cut off like this is
  // refused as a whole, unlike a complete record with missing fields.
  EXPECT_FALSE(ReplayLogOfText("d.adi", "<EOH>\n<CALL:5>K1ABC<QSO_DATE:8>2010", error));
  EXPECT_EQ(error,
            "d.adi:2 cannot be read as ADIF: the file ends inside a record, before its <EOR> (is "
            "it cut off?).");
  EXPECT_FALSE(ReplayLogOfText("c.txt", "hello", error));
  EXPECT_EQ(error, "c.txt is not a contest log: neither Cabrillo nor ADIF.");
}

}  // namespace
