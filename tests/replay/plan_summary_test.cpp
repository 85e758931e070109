/*
 * Checks the summary lines of a plan, built through PlanReplay from made-up logs, once in each
 * character set.
 */
#include "replay/plan_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

ReplayPlan PlanOf(const std::vector<ReplayLog>& logs, double speed) {
  std::string error;
  std::vector<std::string> warnings;
  ReplayPace pace;
  pace.speed = speed;
  std::optional<ReplayPlan> plan = PlanReplay(logs, pace, "STN%d", error, warnings);
  // A refused plan is reported here and replaced by an empty one, so the caller's comparison still
  // runs.
  EXPECT_TRUE(plan) << error;
  return plan.value_or(ReplayPlan{});
}

// By transmitter: 0 on 160 and 80, 1 on 20: two contacts at 12:59, three in 13:00 to 13:59
// (two of them in 13:59), one at 14:00.
ReplayLog TwoTransmitters() {
  return Log(
      "m.log",
      {Contact("160", LogMinute(12, 59), "A", {}, 0), Contact("80", LogMinute(12, 59), "B", {}, 0),
       Contact("80", LogMinute(13, 0), "C", {}, 0), Contact("160", LogMinute(13, 59), "D", {}, 0),
       Contact("160", LogMinute(13, 59), "E", {}, 0), Contact("20", LogMinute(14, 0), "F", {}, 1)});
}

TEST(PlanSummaryTest, NamesEachStationsBandsContactsAndPeakHour) {
  // Both end minutes count, so 12:59 to 14:00 lasts 01:02. The literals are split after \x97
  // because a hex escape would swallow the digit that follows.
  EXPECT_EQ(
      PlanSummaryLines(PlanOf({TwoTransmitters()}, 1), PlanCharacters::Utf8),
      (std::vector<std::string>{"Replay of 1 log from 2010-11-27 12:59 UTC for 01:02 at \xC3\x97"
                                "1: 6 contacts on 2 stations.",
                                "STN1 \xE2\x86\x90 160m+80m: 5 contacts, peak 3 Q/h at 13:00",
                                "STN2 \xE2\x86\x90 20m: 1 contact, peak 1 Q/h at 14:00"}));
}

TEST(PlanSummaryTest, GivesTheTypedRateAtOtherSpeedsAndAsciiForTheLogPane) {
  std::vector<LogContact> many;
  // 1,234 contacts in one hour bring in the thousands separator, and at x2.5 they make 3,085 an
  // hour.
  for (int at = 0; at < 1234; ++at) many.push_back(Contact("20", LogMinute(0, 0), "K1A"));
  // Hour 25 is 01:30 of the next day: the replay lasts 25:31, and the peak is now given with its
  // date, unlike in the test above.
  many.push_back(Contact("2", LogMinute(24 + 1, 30), "K1B"));  // the next day
  EXPECT_EQ(PlanSummaryLines(PlanOf({Log("big.log", many, {StationRule::One, {}})}, 2.5),
                             PlanCharacters::Ascii),
            (std::vector<std::string>{
                "Replay of 1 log from 2010-11-27 00:00 UTC for 25:31 at x2.5: 1,235 contacts on "
                "1 station.",
                "STN1 <- 20m+2m: 1,235 contacts, peak 1,234 Q/h at 2010-11-27 00:00, 3,085 Q/h "
                "at x2.5"}));
}

}  // namespace
