#include <gtest/gtest.h>

#include <string>

#include "journal/journal_format.h"

namespace {

constexpr UtcTime kTime{2026, 12, 17, 4, 5, 6, 789};

TEST(JournalFormatTest, LineOfFourFieldsEndsWithCrLf) {
  EXPECT_EQ(JournalLine(kTime, "STN1", "contact", "K1ABC"),
            "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n");
  EXPECT_EQ(JournalLine(kTime, "", "stop", ""), "2026-12-17T04:05:06.789Z,,stop,\r\n");
  EXPECT_EQ(JournalLine(kTime, "RUN,1", "command", "A\"B"),
            "2026-12-17T04:05:06.789Z,\"RUN,1\",command,\"A\"\"B\"\r\n");
}

TEST(JournalFormatTest, TimesAndNamesArePaddedToFixedWidths) {
  const UtcTime early{2027, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(FormatJournalTime(early), "2027-01-02T03:04:05.006Z");
  EXPECT_EQ(JournalFileName(kTime, 1), "20261217-040506.csv");
  EXPECT_EQ(JournalFileName(early, 1), "20270102-030405.csv");
  EXPECT_EQ(JournalFileName(kTime, 2), "20261217-040506-2.csv");
  EXPECT_EQ(JournalFileName(kTime, 13), "20261217-040506-13.csv");
}

TEST(JournalFormatTest, ANameReadsBackAsTheTimeAndAttemptItWasMadeOf) {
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
  EXPECT_EQ(JournalStartText(50, "RUN%02d", "Random", 4294967295u),
            "monkeys=50;pattern=RUN%02d;rate=Random;seed=4294967295");
  EXPECT_EQ(
      JournalStartText(3, "STN%d", "450 Q/h", 99, "--rate \"450 Q/h\" --seed 99;x --start"),
      "monkeys=3;pattern=STN%d;rate=450 Q/h;seed=99;args=--rate \"450 Q/h\" --seed 99;x --start");
}

TEST(JournalFormatTest, StartTextCarriesAMixOtherThanContactOnlyBeforeTheArguments) {
  const ActionMix mix{{80, 8, 4, 4, 2, 2}};
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", mix),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;"
            "mix=contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--mix band:100", {{0, 0, 0, 0, 100, 0}}),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;mix=band:100;args=--mix band:100");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--start", ActionMix{}),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;args=--start");
}

TEST(JournalFormatTest, StartTextNamesTheReplayedLogsTheSpeedAndTheStartBeforeTheArguments) {
  const std::string sha(64, 'a');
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
    EXPECT_EQ(
        JournalStartText(2, "STN%d", "", 9, "--replay cqww.log", {}, ExchangeKind::Zone, replay),
        "monkeys=2;pattern=STN%d;rate=;seed=9;exchange=zone;" + replay + ";args=--replay cqww.log");
  }
}

TEST(JournalFormatTest, StartTextCarriesAnExchangeOtherThanNoneAfterTheMix) {
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", {}, ExchangeKind::None),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "", {}, ExchangeKind::Zone),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;exchange=zone");
  EXPECT_EQ(JournalStartText(5, "STN%d", "450 Q/h", 99, "--exchange serial", {{90, 10, 0, 0, 0, 0}},
                             ExchangeKind::Serial),
            "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=99;mix=contact:90,corrected:10;"
            "exchange=serial;args=--exchange serial");
}

TEST(JournalFormatTest, RateText) {
  EXPECT_EQ(JournalRateText("240 Q/h"), "rate=240 Q/h");
  EXPECT_EQ(JournalRateText("Random", 2, 3, 600), "rate=Random;step=2/3;seconds=600");
}

}  // namespace
