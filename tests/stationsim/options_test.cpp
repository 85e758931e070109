/*
 * Checks how ParseOptions turns command-line words into an Options struct: defaults, accepted
 * forms and bounds, and the wording of refusals. Tests hand a list of words to the Parse helper
 * and read back its bool, the filled Options and the error text. Refused input mostly runs through
 * one table of BadCase rows, which a single parameterised test matches against part of the error.
 * Several tests parse repeatedly into one Options, so later checks read an object that earlier
 * calls have filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "stationsim/options.h"

namespace stationsim {
namespace {

// Takes a vector by value so that tests can pass a braced list. The views point at string
// literals, which outlive the call.
bool Parse(std::vector<std::string_view> args, Options& options, std::string& error) {
  return ParseOptions(args, options, error);
}

TEST(OptionsTest, DefaultsWithoutArguments) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.stations, 50);
  EXPECT_EQ(options.first, 1);
  EXPECT_EQ(options.pattern, "STN%d");
  EXPECT_EQ(options.op, "");
  EXPECT_EQ(options.contest, "Contest");
  EXPECT_EQ(options.recordPath, "");
  EXPECT_EQ(options.closeAfterMs, 0);
  EXPECT_FALSE(options.help);
}

// --contest is given in both forms, last with nothing after the equals sign: an empty title is
// accepted and replaces CQ Test, whereas --op and --record refuse an empty value.
TEST(OptionsTest, ReadsEveryOptionInBothForms) {
  Options options;
  std::string error;
  ASSERT_TRUE(
      Parse({"--stations", "200", "--first=11", "--pattern", "S%02d", "--op=XYZ", "--contest",
             "CQ Test", "--record", "C:\\tmp\\r.txt", "--close-after=2.25", "--contest="},
            options, error))
      << error;
  EXPECT_EQ(options.stations, 200);
  EXPECT_EQ(options.first, 11);
  EXPECT_EQ(options.pattern, "S%02d");
  EXPECT_EQ(options.op, "XYZ");
  EXPECT_EQ(options.contest, "");  // the last one given counts
  EXPECT_EQ(options.recordPath, "C:\\tmp\\r.txt");
  EXPECT_EQ(options.closeAfterMs, 2250);
}

// Up to three decimals are read as milliseconds, with missing places as zeros, so 0.5 is 500 and
// 12.3 is 12300. 1000000 is the largest value taken; 1000001 is refused.
TEST(OptionsTest, CloseAfterTakesWholeAndFractionalSeconds) {
  for (const auto& [text, ms] : std::vector<std::pair<const char*, std::int64_t>>{
           {"1", 1000}, {"0.5", 500}, {"0.001", 1}, {"12.3", 12300}, {"1000000", 1000000000}}) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--close-after", text}, options, error)) << text << ": " << error;
    EXPECT_EQ(options.closeAfterMs, ms) << text;
  }
}

// dropEvery is 0 only by default, since a typed 0 is refused; 1 and 1000000 are the ends of the
// accepted range.
TEST(OptionsTest, AdifFolderAndDropEvery) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.adifFolder, "");
  EXPECT_EQ(options.dropEvery, 0);
  ASSERT_TRUE(Parse({"--adif", "C:\\logs", "--drop-every=1000000"}, options, error)) << error;
  EXPECT_EQ(options.adifFolder, "C:\\logs");
  EXPECT_EQ(options.dropEvery, 1000000);
  ASSERT_TRUE(Parse({"--drop-every", "1"}, options, error)) << error;
  EXPECT_EQ(options.dropEvery, 1);
}

// Unlike --misfile-every, --sync-delay accepts a typed 0, which must not be mistaken for the
// default of 200. Its upper end is 60000.
TEST(OptionsTest, SyncDelayMisfileEveryAndNoSync) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.syncDelayMs, 200);
  EXPECT_EQ(options.misfileEvery, 0);
  EXPECT_FALSE(options.noSync);
  ASSERT_TRUE(Parse({"--sync-delay", "0", "--misfile-every=1000000", "--nosync"}, options, error))
      << error;
  EXPECT_EQ(options.syncDelayMs, 0);
  EXPECT_EQ(options.misfileEvery, 1000000);
  EXPECT_TRUE(options.noSync);
  ASSERT_TRUE(Parse({"--sync-delay=60000", "--misfile-every", "1"}, options, error)) << error;
  EXPECT_EQ(options.syncDelayMs, 60000);
  EXPECT_EQ(options.misfileEvery, 1);
}

TEST(OptionsTest, AdifExchangeAndGarbleExchangeEvery) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_EQ(options.adifExchange, AdifExchange::String);
  EXPECT_EQ(options.garbleExchangeEvery, 0);
  // string is the default, so it comes last, when options still holds Srx from the round before;
  // first in the list it would pass even if ignored.
  for (const auto& [word, fields] :
       std::vector<std::pair<const char*, AdifExchange>>{{"cqz", AdifExchange::Cqz},
                                                         {"srx", AdifExchange::Srx},
                                                         {"string", AdifExchange::String}}) {
    ASSERT_TRUE(Parse({"--adif-exchange", word}, options, error)) << error;
    EXPECT_EQ(options.adifExchange, fields) << word;
  }
  ASSERT_TRUE(Parse({"--adif-exchange=srx", "--garble-exchange-every", "5"}, options, error))
      << error;
  EXPECT_EQ(options.adifExchange, AdifExchange::Srx);
  EXPECT_EQ(options.garbleExchangeEvery, 5);
}

TEST(OptionsTest, UnicodeIsAFlagWithoutAValue) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--stations", "3"}, options, error)) << error;
  EXPECT_FALSE(options.unicode);
  // Were --unicode to take the next word as its value, 3 would be left over as an unexpected
  // argument and this parse would fail.
  ASSERT_TRUE(Parse({"--unicode", "--stations", "3"}, options, error)) << error;
  EXPECT_TRUE(options.unicode);
  EXPECT_EQ(options.stations, 3);
  EXPECT_FALSE(Parse({"--unicode=1"}, options, error));
  EXPECT_EQ(error, "--unicode takes no value");
}

// A request for help makes the parse succeed, so a caller has to look at options.help as well as
// the result. The flag comes last here, behind a valid option.
TEST(OptionsTest, HelpIsRecognised) {
  for (const char* flag : {"--help", "-h", "/?"}) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--stations", "3", flag}, options, error));
    EXPECT_TRUE(options.help) << flag;
  }
  EXPECT_NE(UsageText().find("--close-after"), std::string::npos);
}

// One refusal: the words to parse and text that must occur somewhere in the error, so a row can
// pin down as much of the wording as it needs.
struct BadCase {
  std::vector<std::string_view> args;
  const char* message;  // a part of the error
};

class BadOptionsTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptionsTest, AreRefusedWithAMessage) {
  Options options;
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, options, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Many number rows sit just outside a bound, such as 0 and 201 for --stations.
// 99999999999999999999 does not fit a 64-bit integer, so it must be refused and not wrapped into
// range. Among the patterns, STN has no conversion and %d%d has two, while %9999d is refused
// although its single conversion is a %d. The last rows tell apart an option without its value, an
// unknown option and a bare word.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadOptionsTest,
    testing::Values(
        BadCase{{"--stations", "0"}, "--stations takes a whole number from 1 to 200, not '0'"},
        BadCase{{"--stations", "201"}, "not '201'"}, BadCase{{"--stations", "-3"}, "not '-3'"},
        BadCase{{"--stations", "5x"}, "not '5x'"}, BadCase{{"--stations", ""}, "not ''"},
        BadCase{{"--stations", " 5"}, "not ' 5'"},
        BadCase{{"--stations", "99999999999999999999"}, "--stations"},
        BadCase{{"--first", "0"}, "--first takes"}, BadCase{{"--first", "1000001"}, "--first"},
        BadCase{{"--pattern", "STN"}, "--pattern needs exactly one %d or %i"},
        BadCase{{"--pattern", "STN%s"}, "not 'STN%s'"}, BadCase{{"--pattern", "%d%d"}, "--pattern"},
        BadCase{{"--pattern", "%n"}, "--pattern"}, BadCase{{"--pattern", "%9999d"}, "--pattern"},
        BadCase{{"--pattern", "S\t%d"}, "--pattern must not hold control characters"},
        BadCase{{"--contest", "A\nB"}, "--contest must not hold control characters"},
        BadCase{{"--op", ""}, "--op needs an operator name"},
        BadCase{{"--record="}, "--record needs a file name"},
        BadCase{{"--close-after", "0"}, "--close-after takes"},
        BadCase{{"--close-after", "-1"}, "--close-after"},
        BadCase{{"--close-after", "+1"}, "--close-after"},
        BadCase{{"--close-after", "1.2345"}, "--close-after"},
        BadCase{{"--close-after", "1."}, "--close-after"},
        BadCase{{"--close-after", ".5"}, "--close-after"},
        BadCase{{"--close-after", "1e3"}, "--close-after"},
        BadCase{{"--close-after", "1000001"}, "--close-after"},
        BadCase{{"--adif="}, "--adif needs a folder"},
        BadCase{{"--drop-every", "0"}, "--drop-every takes a whole number from 1 to 1000000"},
        BadCase{{"--drop-every", "1000001"}, "not '1000001'"},
        BadCase{{"--drop-every", "3x"}, "--drop-every"},
        BadCase{{"--misfile-every", "0"},
                "--misfile-every takes a whole number from 1 to 1000000, not '0'"},
        BadCase{{"--misfile-every", "1000001"}, "--misfile-every"},
        BadCase{{"--sync-delay", "-1"}, "--sync-delay takes a whole number from 0 to 60000"},
        BadCase{{"--sync-delay", "60001"}, "not '60001'"},
        BadCase{{"--sync-delay", "0.5"}, "--sync-delay"},
        BadCase{{"--sync-delay="}, "--sync-delay"},
        BadCase{{"--nosync=1"}, "--nosync takes no value"},
        BadCase{{"--adif-exchange", "CQZ"}, "--adif-exchange takes string, cqz or srx, not 'CQZ'"},
        BadCase{{"--adif-exchange="}, "--adif-exchange takes string, cqz or srx, not ''"},
        BadCase{{"--adif-exchange", "zone"}, "not 'zone'"},
        BadCase{{"--garble-exchange-every", "0"},
                "--garble-exchange-every takes a whole number from 1 to 1000000, not '0'"},
        BadCase{{"--garble-exchange-every", "1000001"}, "--garble-exchange-every"},
        BadCase{{"--garble-exchange-every"}, "--garble-exchange-every needs a value"},
        BadCase{{"--stations"}, "--stations needs a value"},
        BadCase{{"--bogus", "1"}, "unknown option '--bogus'"},
        BadCase{{"-s"}, "unknown option '-s'"}, BadCase{{"5"}, "unexpected argument '5'"}));

}  // namespace
}  // namespace stationsim
