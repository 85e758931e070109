// The plans of real multi-operator logs, in the folder REAL_CABRILLO_LOGS names (skipped where it
// is absent): their stations, bands, counts and peaks are pinned.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "logformat/cabrillo_reader.h"
#include "replay/plan_csv.h"
#include "replay/plan_summary.h"
#include "replay/replay_plan.h"

namespace {

// REAL_CABRILLO_LOGS is a macro fixed when the test is built. The expected figures belong to
// particular log files, so exchanging a file means new figures.
class RealReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running; otherwise RealLog would fail on the
    // first file it could not read.
    if (!std::filesystem::is_directory(kFolder)) GTEST_SKIP() << "no real logs in " << kFolder;
  }

  static ReplayLog RealLog(const std::string& file, StationChoice stations = {}) {
    const std::optional<std::string> bytes = ReadFileBytes(kFolder + "/" + file);
    // An unreadable file fails the test here and is then read as empty text.
    EXPECT_TRUE(bytes) << file;
    return ReplayLog{file, ReadCabrillo(bytes.value_or("")).log, std::move(stations)};
  }

  static std::optional<ReplayPlan> Plan(const std::vector<ReplayLog>& logs,
                                        const ReplayPace& pace) {
    std::string error;
    std::vector<std::string> warnings;
    std::optional<ReplayPlan> plan = PlanReplay(logs, pace, "STN%d", error, warnings);
    EXPECT_TRUE(plan) << error;
    // Real logs must be planned without a single warning, not merely without an error.
    EXPECT_TRUE(warnings.empty());
    return plan;
  }

  inline static const std::string kFolder = REAL_CABRILLO_LOGS;
};

TEST_F(RealReplayTest, AMultiTwoLogIsSharedByItsTransmittersOrItsBands) {
  const ReplayLog log = RealLog("13-kd4d-k3aj-naqp-cw-m2.log");
  // The stations share 80, 40 and 15 m, so the split cannot be by band. Their 658 and 664 contacts
  // add up to the log's 1,322.
  std::optional<ReplayPlan> plan = Plan({log}, {});
  ASSERT_TRUE(plan);
  EXPECT_EQ(
      PlanSummaryLines(*plan, PlanCharacters::Utf8),
      (std::vector<std::string>{
          "Replay of 1 log from 2025-08-02 18:00 UTC for 11:59 at \xC3\x97"
          "1: 1,322 contacts on 2 stations.",
          "STN1 \xE2\x86\x90 160m+80m+40m+15m+10m: 658 contacts, peak 88 Q/h at 2025-08-03 "
          "01:00",
          "STN2 \xE2\x86\x90 80m+40m+20m+15m: 664 contacts, peak 81 Q/h at 2025-08-02 18:00"}));

  // The same log with one station for each band: the six counts again add up to 1,322, so no
  // contact is lost or doubled by the other rule.
  plan = Plan({RealLog("13-kd4d-k3aj-naqp-cw-m2.log", {StationRule::Band, {}})}, {});
  ASSERT_TRUE(plan);
  EXPECT_EQ(PlanSummaryLines(*plan, PlanCharacters::Ascii),
            (std::vector<std::string>{
                "Replay of 1 log from 2025-08-02 18:00 UTC for 11:59 at x1: 1,322 contacts on 6 "
                "stations.",
                "STN1 <- 160m: 66 contacts, peak 35 Q/h at 2025-08-03 03:00",
                "STN2 <- 80m: 148 contacts, peak 63 Q/h at 2025-08-03 02:00",
                "STN3 <- 40m: 501 contacts, peak 88 Q/h at 2025-08-03 01:00",
                "STN4 <- 20m: 451 contacts, peak 81 Q/h at 2025-08-02 18:00",
                "STN5 <- 15m: 154 contacts, peak 49 Q/h at 2025-08-02 18:00",
                "STN6 <- 10m: 2 contacts, peak 2 Q/h at 2025-08-02 18:00"}));
}

TEST_F(RealReplayTest, TenMinutesOfAMultiMultiAtTenTimesItsPace) {
  ReplayPace pace;
  pace.speed = 10;
  std::string problem;
  // The start is an hour after the first contact, and the summary's 01:00 shows that the log
  // begins at 00:00.
  pace.from = *ParseReplayFrom("+01:00", problem);
  // The duration is in log time, before the speed is applied: ten minutes at ten times the pace
  // take one minute to replay.
  pace.forMs = ParseLogDuration("00:10", problem);
  const std::optional<ReplayPlan> plan = Plan({RealLog("10-kd4d-k1lz-cqww-cw-mm.log")}, pace);
  ASSERT_TRUE(plan);
  // The peak counts only replayed contacts: 97 in the ten minutes, thus 97 for the hour and 970 at
  // the tenfold pace. STN2 is still listed, because stations come from the whole log and not from
  // the chosen stretch.
  EXPECT_EQ(PlanSummaryLines(*plan, PlanCharacters::Utf8),
            (std::vector<std::string>{
                "Replay of 1 log from 2024-11-23 01:00 UTC for 00:10 at \xC3\x97"
                "10: 97 contacts on 2 stations.",
                "STN1 \xE2\x86\x90 160m+80m+40m+20m+15m+10m: 97 contacts, peak 97 Q/h at 01:00, "
                "970 Q/h at \xC3\x97"
                "10",
                "STN2: no contacts in the replayed time"}));
  // Needed before back(), which has no meaning on an empty list.
  ASSERT_FALSE(plan->contacts.empty());
  // 600 s of log divided by ten is 60,000 ms, so no contact may be due later than that; the last
  // one stands for all, as they are in due order.
  EXPECT_LE(plan->contacts.back().dueMs, 60'000);
  // Ten contacts a minute: 6 s apart in the log, 600 ms at ×10.
  EXPECT_TRUE(PlanCsv(*plan).starts_with(
      "station,due_ms,band,mode,call,exchange,file,line,note\r\n"
      "STN1,0,20,CW,EA2W,599 14,10-kd4d-k1lz-cqww-cw-mm.log,674,\r\n"
      "STN1,600,40,CW,M0WLF,599 14,10-kd4d-k1lz-cqww-cw-mm.log,675,\r\n"
      "STN1,1200,20,CW,EA8AQV,599 33,10-kd4d-k1lz-cqww-cw-mm.log,676,\r\n"));
}

}  // namespace
