/*
 * Checks how PlanReplay turns contest logs and a pace into a schedule of contacts, each with a due
 * time, a station and the text to type. Logs are built from the fixture's Contact, LogMinute and
 * Log, planned by Plan() and flattened by Dues(), so that an expectation reads as station,
 * milliseconds and callsign. A planned contact refers to its station, band, mode and file by index
 * into the plan, so its fields are read through the plan that made it. Refusals are compared by
 * their full message.
 */
#include "replay/replay_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

// One planned contact with its station index resolved to a name, so expected lists do not depend
// on where the plan stores a station.
struct Due {
  std::string station;
  std::int64_t dueMs;
  std::string call;
  bool operator==(const Due&) const = default;
};

// GoogleTest finds this by the namespace of Due, so it must stay beside it. A failure then shows
// "STN1@20000:A2".
void PrintTo(const Due& due, std::ostream* out) {
  *out << due.station << "@" << due.dueMs << ":" << due.call;
}

// Keeps the plan's own order, so comparing the result checks the order of the contacts as well as
// their times.
std::vector<Due> Dues(const ReplayPlan& plan) {
  std::vector<Due> dues;
  for (const PlannedContact& contact : plan.contacts) {
    dues.push_back(
        {plan.stations[contact.station].name, contact.dueMs, std::string(plan.Call(contact))});
  }
  return dues;
}

// A null text leaves the field at its ReplayPace default. The parsed start is dereferenced at
// once, so callers must pass a text that ParseReplayFrom accepts.
ReplayPace Pace(double speed, const char* from = nullptr, const char* forTime = nullptr) {
  ReplayPace pace;
  pace.speed = speed;
  std::string problem;
  if (from) pace.from = *ParseReplayFrom(from, problem);
  if (forTime) pace.forMs = ParseLogDuration(forTime, problem);
  return pace;
}

// Drops the warnings. A test that looks at them has to call PlanReplay itself.
std::optional<ReplayPlan> Plan(const std::vector<ReplayLog>& logs, const ReplayPace& pace,
                               std::string& error) {
  std::vector<std::string> warnings;
  return PlanReplay(logs, pace, "STN%d", error, warnings);
}

// Three contacts in 13:00, one in 13:01, none in 13:02, two in 13:03, all on 20 m.
std::vector<LogContact> Minutes() {
  // The empty minute 13:02 is what the cases with a start or a time limit rely on.
  return {Contact("20", LogMinute(13, 0), "A1"), Contact("20", LogMinute(13, 0), "A2"),
          Contact("20", LogMinute(13, 0), "A3"), Contact("20", LogMinute(13, 1), "B1"),
          Contact("20", LogMinute(13, 3), "C1"), Contact("20", LogMinute(13, 3), "C2")};
}

// The dues count milliseconds from the start of the replay, not from the first contact.
struct PaceCase {
  const char* name;
  ReplayPace pace;
  std::vector<std::pair<std::int64_t, std::string>> dues;
};

// A contact's offset in its minute is its index times 60,000 over the minute's count, and its
// distance from the start is then divided by the speed. A3 lies 40,000 ms in, so it is due at
// 20,000 at speed 2 and 13,333 at speed 3. A2 at speed 3 is 6,666.67, expected as 6,667: scaling
// rounds to the nearest. Starting at the empty 13:02 at speed 2, C1 is 60,000 ms of log time away
// and due at 30,000.
TEST(ReplayPlanTest, ContactsAreDueAtTheirScaledTimesSpreadOverTheirMinute) {
  // clang-format off
  const std::vector<PaceCase> cases = {
      {"LogSpeed", Pace(1), {{0, "A1"}, {20'000, "A2"}, {40'000, "A3"}, {60'000, "B1"}, {180'000, "C1"}, {210'000, "C2"}}},
      {"Twice", Pace(2), {{0, "A1"}, {10'000, "A2"}, {20'000, "A3"}, {30'000, "B1"}, {90'000, "C1"}, {105'000, "C2"}}},
      {"Half", Pace(0.5), {{0, "A1"}, {40'000, "A2"}, {80'000, "A3"}, {120'000, "B1"}, {360'000, "C1"}, {420'000, "C2"}}},
      {"Thrice", Pace(3), {{0, "A1"}, {6'667, "A2"}, {13'333, "A3"}, {20'000, "B1"}, {60'000, "C1"}, {70'000, "C2"}}},
      {"FromAMinuteIn", Pace(1, "+00:01"), {{0, "B1"}, {120'000, "C1"}, {150'000, "C2"}}},
      {"FromAnEmptyMinute", Pace(2, "13:02"), {{30'000, "C1"}, {45'000, "C2"}}},
      {"FromAUtcTimeForAMinute", Pace(1, "2010-11-27 13:01", "00:01"), {{0, "B1"}}},
      {"ForTwoMinutes", Pace(1, nullptr, "00:02"), {{0, "A1"}, {20'000, "A2"}, {40'000, "A3"}, {60'000, "B1"}}},
      {"ForLongerThanTheLog", Pace(20, nullptr, "48:00"), {{0, "A1"}, {1'000, "A2"}, {2'000, "A3"}, {3'000, "B1"}, {9'000, "C1"}, {10'500, "C2"}}},
  };
  // clang-format on
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<ReplayPlan> plan = Plan({Log("a.log", Minutes())}, c.pace, error);
    // Stops the test on a refusal, since the plan is dereferenced below.
    ASSERT_TRUE(plan) << error;
    std::vector<std::pair<std::int64_t, std::string>> dues;
    for (const Due& due : Dues(*plan)) dues.emplace_back(due.dueMs, due.call);
    EXPECT_EQ(dues, c.dues);
  }
}

// The multiplication has to come before the division: index 6 gives 360,000 / 7 = 51,428.57, cut
// to 51,428, while six steps of 8,571 would reach only 51,426.
TEST(ReplayPlanTest, AMinutesContactsAreSpreadEvenlyRoundedDown) {
  std::vector<LogContact> seven;
  for (int at = 0; at < 7; ++at)
    seven.push_back(Contact("40", LogMinute(2, 0), "K" + std::to_string(at)));
  std::string error;
  const std::optional<ReplayPlan> plan = Plan({Log("a.log", seven)}, Pace(1), error);
  ASSERT_TRUE(plan);
  std::vector<std::int64_t> dues;
  for (const PlannedContact& contact : plan->contacts) dues.push_back(contact.dueMs);
  EXPECT_EQ(dues, (std::vector<std::int64_t>{0, 8'571, 17'142, 25'714, 34'285, 42'857, 51'428}));
}

// The reversed file reads C2, C1, B1, A3, A2, A1. Only the minutes are put in order, so A3 gets
// offset 0 and A1 gets 40,000.
TEST(ReplayPlanTest, AFileInReverseOrderIsReplayedInTimeOrder) {
  std::vector<LogContact> reversed = Minutes();
  std::reverse(reversed.begin(), reversed.end());
  std::string error;
  const std::optional<ReplayPlan> plan = Plan({Log("r.log", reversed)}, Pace(1), error);
  ASSERT_TRUE(plan);
  // Within a minute the file's order holds: the later line comes later.
  EXPECT_EQ(Dues(*plan), (std::vector<Due>{{"STN1", 0, "A3"},
                                           {"STN1", 20'000, "A2"},
                                           {"STN1", 40'000, "A1"},
                                           {"STN1", 60'000, "B1"},
                                           {"STN1", 180'000, "C2"},
                                           {"STN1", 210'000, "C1"}}));
  // The start is the earliest minute, although the file's first line is from 13:03.
  EXPECT_EQ(plan->startUtcMs, LogMinute(13, 0));
}

// The first log takes STN1 for both its bands. The second has no transmitter ids, so it is shared
// by band from the lowest frequency: 40 m becomes STN2 and 20 m STN3.
TEST(ReplayPlanTest, LogsAreMergedByTimeEachOnStationsOfItsOwn) {
  // The first log on one station, the second shared by band: its stations come after.
  const ReplayLog single = Log(
      "single.log", {Contact("80", LogMinute(13, 1), "S1"), Contact("40", LogMinute(13, 1), "S2")},
      {StationRule::One, {}});
  const ReplayLog multi = Log(
      "multi.log", {Contact("20", LogMinute(13, 0), "M1"), Contact("40", LogMinute(13, 1), "M2"),
                    Contact("20", LogMinute(13, 1), "M3"), Contact("40", LogMinute(13, 1), "M4")});
  std::string error;
  const std::optional<ReplayPlan> plan = Plan({single, multi}, Pace(1), error);
  ASSERT_TRUE(plan) << error;
  // Each station's minute is spread on its own.
  EXPECT_EQ(Dues(*plan), (std::vector<Due>{{"STN3", 0, "M1"},
                                           {"STN1", 60'000, "S1"},
                                           {"STN2", 60'000, "M2"},
                                           {"STN3", 60'000, "M3"},
                                           {"STN1", 90'000, "S2"},
                                           {"STN2", 90'000, "M4"}}));
  ASSERT_EQ(plan->stations.size(), 3u);
  // File and line lead from a planned contact back to its log: M1 heads the plan though its log
  // was passed second.
  EXPECT_EQ(plan->files[plan->contacts[0].file].name, "multi.log");
  EXPECT_EQ(plan->contacts[0].line, 10);
}

// The parts of an exchange are joined by one space, and a contact without any gives an empty text.
TEST(ReplayPlanTest, KeepsEachContactsBandModeAndExchange) {
  const ReplayLog log =
      Log("x.log", {Contact("160", LogMinute(0, 0), "I2/K3LR", {"599-119"}, std::nullopt, "CW"),
                    Contact("2", LogMinute(0, 1), "W1AW/5", {"59", "FN31"}, std::nullopt, "SSB"),
                    Contact("160", LogMinute(0, 2), "K9TMS/R", {}, std::nullopt, "CW")});
  std::string error;
  const std::optional<ReplayPlan> plan = Plan({log}, Pace(1), error);
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->contacts.size(), 3u);
  const auto text = [&](std::size_t at) {
    const PlannedContact& contact = plan->contacts[at];
    return plan->bands[contact.band] + "|" + plan->modes[contact.mode] + "|" +
           std::string(plan->Call(contact)) + "|" + std::string(plan->Exchange(contact));
  };
  EXPECT_EQ(text(0), "160|CW|I2/K3LR|599-119");
  EXPECT_EQ(text(1), "2|SSB|W1AW/5|59 FN31");
  EXPECT_EQ(text(2), "160|CW|K9TMS/R|");
  // This contact is alone in its minute, so no spread is added and the logged time is the minute
  // itself.
  EXPECT_EQ(plan->LoggedUtcMs(plan->contacts[2]), LogMinute(0, 2));
}

struct RefusalCase {
  const char* name;
  std::vector<ReplayLog> logs;
  ReplayPace pace;
  std::string error;
};

// A refusal is an empty result with a message. NaN fails every ordered comparison, so a check for
// too low or too high alone would let it through. The end of a time limit is excluded: one minute
// from 13:02 does not reach C1 at 13:03.
TEST(ReplayPlanTest, RefusesWhatCannotBeReplayed) {
  ReplayLog unreadable = Log("b.log", {});
  unreadable.log.skippedCount = 3;
  // These logs would need 51 stations too, so the expected message also fixes that the logs are
  // counted before stations are given out.
  std::vector<ReplayLog> tooMany(51, Log("one.log", {Contact("20", LogMinute(13, 0), "K1A")}));
  // 49 logs on one station each take 1 to 49, which leaves a single station for the last log.
  std::vector<ReplayLog> beyondFifty(
      49, Log("one.log", {Contact("20", LogMinute(13, 0), "K1A")}, {StationRule::One, {}}));
  beyondFifty.push_back(Log("two.log", Minutes(), {StationRule::Band, {}}));
  // A second band makes the last log need two stations, 50 and 51, while the number of logs stays
  // at the permitted 50.
  beyondFifty.back().log.contacts[0].band = "40";
  // Both dates parse and both contacts are readable, so it is the span between them that is
  // refused.
  const ReplayLog ages = Log("ages.log", {Contact("20", *ParseDateDigits("00010101"), "K1A"),
                                          Contact("20", *ParseDateDigits("99991231"), "K1B")});
  // clang-format off
  const std::vector<RefusalCase> cases = {
      {"NoLog", {}, Pace(1), "No log to replay."},
      {"NoReadableContact", {Log("a.log", Minutes()), unreadable}, Pace(1), "b.log has no contact that could be read (3 lines skipped)."},
      {"SpeedTooLow", {Log("a.log", Minutes())}, Pace(0.4), "The speed must be from 0.5 to 20."},
      {"SpeedTooHigh", {Log("a.log", Minutes())}, Pace(21), "The speed must be from 0.5 to 20."},
      {"SpeedNotANumber", {Log("a.log", Minutes())}, Pace(std::nan("")), "The speed must be from 0.5 to 20."},
      {"StartBeforeTheLog", {Log("a.log", Minutes())}, Pace(1, "12:59"),
       "The start 12:59 is outside the log: its contacts run from 2010-11-27 13:00 to 2010-11-27 13:03 UTC."},
      {"StartAfterTheLog", {Log("a.log", Minutes())}, Pace(1, "+00:04"),
       "The start +00:04 is outside the log: its contacts run from 2010-11-27 13:00 to 2010-11-27 13:03 UTC."},
      {"NothingInTheTime", {Log("a.log", Minutes())}, Pace(1, "13:02", "00:01"),
       "No contact lies between 2010-11-27 13:02 and 2010-11-27 13:03 UTC."},
      {"TimeBeyondItsRecords", {ages}, Pace(1),
       "The logs' contacts run from 0001-01-01 00:00 to 9999-12-31 00:00 UTC, too long a time to replay."},
      {"TooManyLogs", tooMany, Pace(1), "At most 50 logs can be replayed together."},
      {"StationsBeyondFifty", beyondFifty, Pace(1), "two.log needs stations 50 to 51, more than the 50 Monkeys that run."},
  };
  // clang-format on
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Plan(c.logs, c.pace, error));
    EXPECT_EQ(error, c.error);
  }
}

// A table band without contacts is no error: its station is left out of the plan and the caller is
// told.
TEST(ReplayPlanTest, ATableBandTheLogLacksIsWarnedAndReplayed) {
  const ReplayLog log =
      Log("a.log", Minutes(), {StationRule::Table, {{"40", "STN2"}, {"20", "STN5"}}});
  std::string error;
  std::vector<std::string> warnings;
  const std::optional<ReplayPlan> plan = PlanReplay({log}, Pace(1), "STN%d", error, warnings);
  ASSERT_TRUE(plan);
  EXPECT_EQ(warnings,
            std::vector<std::string>{"a.log has no contacts on 40m: STN2 types nothing of it."});
  ASSERT_EQ(plan->stations.size(), 1u);
  EXPECT_EQ(plan->stations[0].name, "STN5");
  // The number comes from the station's name, not from its index in the plan, which is 0 here.
  EXPECT_EQ(plan->stations[0].number, 5);
}

}  // namespace
