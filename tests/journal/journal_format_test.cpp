/*
 * Pins the exact text of the journal's format: CSV lines, file names, and the start, replay and
 * rate texts. Expected strings are spelled out, so a change in order, padding or separators fails
 * here. File names and replay texts are also read back, which ties the writers to their readers. A
 * start text runs monkeys, pattern, rate, seed, then mix, exchange, replay and args, these last
 * four being optional.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_format.h"

namespace {

// Month and day have two digits but hour, minute and second have one, so lost zero padding would
// show in each expected time.
constexpr UtcTime kTime{2026, 12, 17, 4, 5, 6, 789};

TEST(JournalFormatTest, LineOfFourFieldsEndsWithCrLf) {
  EXPECT_EQ(JournalLine(kTime, "STN1", "contact", "K1ABC"),
            "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n");
  // Empty station and text keep their commas, so the line still splits into four fields.
  EXPECT_EQ(JournalLine(kTime, "", "stop", ""), "2026-12-17T04:05:06.789Z,,stop,\r\n");
  // A comma or a quote in a field puts the field in quotes, and an inner quote is doubled: A"B
  // becomes "A""B".
  EXPECT_EQ(JournalLine(kTime, "RUN,1", "command", "A\"B"),
            "2026-12-17T04:05:06.789Z,\"RUN,1\",command,\"A\"\"B\"\r\n");
}

TEST(JournalFormatTest, TimesAndNamesArePaddedToFixedWidths) {
  const UtcTime early{2027, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(FormatJournalTime(early), "2027-01-02T03:04:05.006Z");
  // The first attempt carries no number. Names stop at whole seconds, so two journals begun in one
  // second need the suffix to differ.
  EXPECT_EQ(JournalFileName(kTime, 1), "20261217-040506.csv");
  EXPECT_EQ(JournalFileName(early, 1), "20270102-030405.csv");
  EXPECT_EQ(JournalFileName(kTime, 2), "20261217-040506-2.csv");
  EXPECT_EQ(JournalFileName(kTime, 13), "20261217-040506-13.csv");
}

TEST(JournalFormatTest, ANameReadsBackAsTheTimeAndAttemptItWasMadeOf) {
  // Attempt 1 has to come back from a name without a suffix, and 13 from a suffix of two digits.
  for (const int attempt : {1, 2, 13}) {
    const auto parts = ReadJournalFileName(JournalFileName(kTime, attempt));
    ASSERT_TRUE(parts.has_value()) << attempt;
    EXPECT_EQ(parts->timeDigits, "20261217-040506");
    EXPECT_EQ(parts->attempt, attempt);
  }
}

TEST(JournalFormatTest, StartTextNamesCountPatternRateAndSeed) {
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 123456789),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=123456789");
  // The largest 32-bit seed must print unsigned; as a signed number it would read -1.
  EXPECT_EQ(JournalStartText(50, "RUN%02d", "Random", 4294967295u),
            "monkeys=50;pattern=RUN%02d;rate=Random;seed=4294967295");
  // The command line may hold semicolons of its own, as in "99;x", so args comes last and runs to
  // the end of the text.
  EXPECT_EQ(
      JournalStartText(3, "STN%d", "450 Q/h", 99, "--rate \"450 Q/h\" --seed 99;x --start"),
      "monkeys=3;pattern=STN%d;rate=450 Q/h;seed=99;args=--rate \"450 Q/h\" --seed 99;x --start");
}

TEST(JournalFormatTest, StartTextCarriesAMixOtherThanContactOnlyBeforeTheArguments) {
  // Shares stand in the order contact, corrected, abandoned, dupe, band, mode, as the expected
  // text shows.
  const ActionMix mix{{80, 8, 4, 4, 2, 2}};
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", mix),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;"
            "mix=contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2");
  // Kinds with a zero share are left out, so a mix of band alone is just "band:100".
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--mix band:100", {{0, 0, 0, 0, 100, 0}}),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;mix=band:100;args=--mix band:100");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--start", ActionMix{}),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;args=--start");
}

TEST(JournalFormatTest, StartTextNamesTheReplayedLogsTheSpeedAndTheStartBeforeTheArguments) {
  const std::string sha(64, 'a');
  // The semicolon in the second name has to be written as a colon, or it would end the replay
  // entry early.
  const JournaledLog logs[] = {{"cqww.log", 48213, sha}, {"odd;name.cbr", 7, sha}};
  const std::int64_t at1300 = 1'290'862'800'000;  // 2010-11-27 13:00 UTC
  struct Case {
    double speed;
    const char* text;
  };
  for (const Case& c :
       {Case{1, "1"}, Case{2, "2"}, Case{0.5, "0.5"}, Case{1.25, "1.25"}, Case{20, "20"}}) {
    const std::string replay = JournalReplayText(logs, c.speed, at1300);
    EXPECT_EQ(replay, "replay=cqww.log|48213|" + sha + ";replay=odd:name.cbr|7|" + sha +
                          ";speed=" + c.text + ";from=2010-11-27 13:00");
    // An empty rate still leaves "rate=" in place; the replay text goes in unchanged between
    // exchange and args.
    EXPECT_EQ(
        JournalStartText(2, "STN%d", "", 9, "--replay cqww.log", {}, ExchangeKind::Zone, replay),
        "monkeys=2;pattern=STN%d;rate=;seed=9;exchange=zone;" + replay + ";args=--replay cqww.log");
  }
}

TEST(JournalFormatTest, ReplayReadBackFromAStartText) {
  struct Case {
    std::string_view text;
    std::vector<std::string> names;  // none: nothing read
    std::string_view speed;
  };
  const std::string start = "monkeys=2;pattern=STN%d;rate=;seed=9;exchange=zone;";
  // A name may contain '|', so size and digest are the last two parts: "odd:b|c.cbr|7|cd" gives
  // the name "odd:b|c.cbr". What follows "args=" is the user's command line and must not be taken
  // for a replay entry.
  for (const Case& c : {
           Case{"replay=cqww.log|48213|9f86;speed=2;from=2010-11-27 13:00", {"cqww.log"}, "2"},
           Case{"replay=a.log|1|ab;replay=odd:b|c.cbr|7|cd;speed=0.5;from=2010-11-27 13:00;"
                "args=--replay a.log --speed 0.5",
                {"a.log", "odd:b|c.cbr"},
                "0.5"},
           Case{"args=--replay x;replay=a.log|1|ab;speed=2", {}, ""},  // only in the command line
           Case{"", {}, ""},                                           // no replay
           Case{"replay=cqww.log;speed=2", {}, ""},                    // no size nor digest
           Case{"replay=cqww.log|big|9f86;speed=2", {}, ""},           // size not a number
           Case{"replay=|48213|9f86;speed=2", {}, ""},                 // no name
           Case{"replay=cqww.log|48213|9f86;speed=fast", {}, ""},
           Case{"replay=cqww.log|48213|9f86;speed=", {}, ""},
           Case{"replay=cqww.log|48213|9f86", {}, ""},  // no speed
       }) {
    const std::optional<JournalReplay> replay = ReadJournalReplay(start + std::string(c.text));
    // An empty list of names marks a text that must be refused as a whole, with no partly filled
    // result.
    if (c.names.empty()) {
      EXPECT_FALSE(replay.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(replay.has_value()) << c.text;
    EXPECT_EQ(replay->names, c.names) << c.text;
    EXPECT_EQ(replay->speed, c.speed) << c.text;
  }
  const std::array<JournaledLog, 1> logs{{{"cqww.log", 48213, "9f86"}}};
  // Here the replay entry opens the text, with no other entry before it, and must still be found.
  const std::optional<JournalReplay> written = ReadJournalReplay(JournalReplayText(logs, 1.25, 0));
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->names, std::vector<std::string>{"cqww.log"});
  EXPECT_EQ(written->speed, "1.25");
}

TEST(JournalFormatTest, StartTextCarriesAnExchangeOtherThanNoneAfterTheMix) {
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", {}, ExchangeKind::None),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", {}, ExchangeKind::Zone),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;exchange=zone");
  // With both present, mix comes before exchange and args stays last.
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--exchange serial", {{90, 10, 0, 0, 0, 0}},
                             ExchangeKind::Serial),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;mix=contact:90,corrected:10;"
            "exchange=serial;args=--exchange serial");
}

TEST(JournalFormatTest, RateText) {
  EXPECT_EQ(JournalRateText("240 Q/h"), "rate=240 Q/h");
  // Step, step count and seconds are added when given: step 2 of 3 for 600 seconds.
  EXPECT_EQ(JournalRateText("Random", 2, 3, 600), "rate=Random;step=2/3;seconds=600");
}

}  // namespace
