/*
 * Plans two made-up logs together and compares the whole CSV text, covering the row order, the
 * quoting and the limit on listed skipped lines.
 */
#include "replay/plan_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

TEST(PlanCsvTest, WritesContactsByDueTimeThenSkippedLines) {
  // The comma in the file name and the quotes in the call force quoted fields, with inner quotes
  // doubled.
  ReplayLog first =
      Log("cq ww, 2010.log",
          {Contact("20", LogMinute(13, 1), "K1\"A\"", {"599", "05"}),
           Contact("40", LogMinute(13, 0), "W1AW/5", {"59", "FN31"}, std::nullopt, "SSB")},
          {StationRule::One, {}});
  first.log.Skip(3, ContactFault::NoBand, "99999");
  first.log.Skip(7, ContactFault::TooFewFields, "");
  ReplayLog second = Log("b.log", {Contact("1.2G", LogMinute(13, 0), "K9TMS/R", {})});
  // Two lines more than the limit are skipped, so the rows end with a count of 2 instead of those
  // lines.
  for (int line = 100; line < 100 + static_cast<int>(kListedSkippedLines) + 2; ++line) {
    second.log.Skip(line, ContactFault::BadTime, "2561");
  }
  std::string error;
  std::vector<std::string> warnings;
  ReplayPace pace;
  // At double speed the minute between 13:00 and 13:01 becomes 30,000 ms.
  pace.speed = 2;
  const std::optional<ReplayPlan> plan =
      PlanReplay({first, second}, pace, "STN%d", error, warnings);
  ASSERT_TRUE(plan) << error;

  std::string expected =
      "station,due_ms,band,mode,call,exchange,file,line,note\r\n"
      "STN1,0,40,SSB,W1AW/5,59 FN31,\"cq ww, 2010.log\",11,\r\n"
      "STN2,0,1.2G,CW,K9TMS/R,,b.log,10,\r\n"
      "STN1,30000,20,CW,\"K1\"\"A\"\"\",599 05,\"cq ww, 2010.log\",10,\r\n"
      ",,,,,,\"cq ww, 2010.log\",3,a frequency that is no band: 99999\r\n"
      ",,,,,,\"cq ww, 2010.log\",7,too few fields\r\n";
  for (int line = 100; line < 100 + static_cast<int>(kListedSkippedLines); ++line) {
    expected += ",,,,,,b.log," + std::to_string(line) + ",a time that is not one: 2561\r\n";
  }
  expected += ",,,,,,b.log,,2 more lines skipped and not listed\r\n";
  EXPECT_EQ(PlanCsv(*plan), expected);
}

}  // namespace
