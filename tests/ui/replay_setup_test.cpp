/*
 * Takes contest logs through the replay's setup using real files in a ScratchFolder. Options are
 * read first, LoadReplay then reads the logs and plans stations and contacts, and WriteReplayPlan
 * saves the plan as CSV. WriteReplayPlanOnly does all of this from a parsed command line and
 * returns an exit status. Failures come back as an empty or false result with a message, and the
 * tests look for the part that names the cause. The last test covers only the text about a station
 * running late.
 */
#include "ui/replay_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "replay/plan_csv.h"
#include "support/scratch_folder.h"

namespace {

const std::string kHeader = "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\n";
// One contact on 14025 and one on 7025, a minute apart. The two bands are what make the plan need
// two stations.
const std::string kTwoBands = kHeader +
                              "QSO: 14025 CW 2010-11-27 1300 K1LZ 599 05 DL1ABC 599 14\r\n"
                              "QSO:  7025 CW 2010-11-27 1301 K1LZ 599 05 JA1XYZ 599 25\r\n"
                              "END-OF-LOG:\r\n";

// Options of the command line's replay, read as its parser reads them.
ReplayOptions Options(const std::vector<std::pair<std::string, std::string>>& given) {
  // Options are applied in the order given, and a repeated --replay adds another log. The names
  // must be ones that FindReplayOption knows; a value that cannot be read fails the test with its
  // problem.
  ReplayOptions options;
  for (const auto& [name, value] : given) {
    std::string problem;
    EXPECT_TRUE(ReadReplayOption(*FindReplayOption(name), value, options, problem)) << problem;
  }
  return options;
}

TEST(ReplaySetupTest, ReadsAndPlansTheLogsAndNamesEachFileByItsContent) {
  ScratchFolder folder;
  folder.Write("cqww.log", kTwoBands);
  std::string error;
  const auto setup = LoadReplay(Options({{"--replay", folder.PathOf("cqww.log")}}), "STN%d", error);
  ASSERT_TRUE(setup) << error;
  ASSERT_EQ(setup->files.size(), 1u);
  EXPECT_EQ(setup->files[0].name, "cqww.log");
  EXPECT_EQ(setup->files[0].size, kTwoBands.size());
  // The hash covers the bytes of the file as they are, line ends included.
  EXPECT_EQ(setup->files[0].sha256, Sha256Hex(kTwoBands));
  ASSERT_EQ(setup->plan.stations.size(), 2u);
  EXPECT_EQ(setup->plan.contacts.size(), 2u);

  ASSERT_TRUE(WriteReplayPlan(setup->plan, folder.PathOf("plan.csv"), error)) << error;
  EXPECT_EQ(folder.Read("plan.csv"), PlanCsv(setup->plan));
  // The missing folder is not created, so the write fails and the message names the file.
  EXPECT_FALSE(WriteReplayPlan(setup->plan, folder.PathOf("no such folder/plan.csv"), error));
  EXPECT_NE(error.find("plan.csv cannot be written"), std::string::npos) << error;
}

TEST(ReplaySetupTest, RefusesWhatCannotBeReplayedWithAMessage) {
  ScratchFolder folder;
  folder.Write("good.log", kTwoBands);
  folder.Write("notes.txt", "Shopping list: milk, eggs.\r\n");
  // Month 13 and day 45 make the only contact unreadable, although the file still starts like a
  // contest log.
  folder.Write("broken.log",
               kHeader + "QSO: 14025 CW 2010-13-45 1300 K1LZ 599 05 DL1ABC 599 14\r\n");
  folder.Write("log.adi",
               "<ADIF_VER:5>3.1.4 <EOH>\n<CALL:4>K1LZ <BAND:3>20m <QSO_DATE:8>20101127 "
               "<TIME_ON:4>1300 <MODE:2>CW <EOR>\n");
  // Each log on stations of its own, two bands each: 26 of them need 52 stations.
  std::vector<std::pair<std::string, std::string>> manyLogs(
      26, {"--replay", folder.PathOf("good.log")});
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> options;
    const char* said;  // a part of the message
  };
  // The station names follow "STN%d", so HQ matches none of them. The contacts of good.log are at
  // 13:00 and 13:01, so starting from 14:00 leaves nothing to replay.
  const std::vector<Case> cases = {
      {"Missing", {{"--replay", folder.PathOf("absent.log")}}, "absent.log cannot be read"},
      {"NotALog", {{"--replay", folder.PathOf("notes.txt")}}, "notes.txt is not a contest log"},
      {"NoReadableContact", {{"--replay", folder.PathOf("broken.log")}}, "broken.log"},
      {"UnknownStation",
       {{"--replay", folder.PathOf("good.log")}, {"--replay-stations", "20=STN1,40=HQ"}},
       "HQ"},
      {"MoreThan50Stations", manyLogs, "50"},
      {"FromOutsideTheLog",
       {{"--replay", folder.PathOf("good.log")}, {"--from", "14:00"}},
       "14:00"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The station pattern is the same in each case, so the options alone decide the refusal.
    EXPECT_FALSE(LoadReplay(Options(c.options), "STN%d", error)) << c.name;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ReplaySetupTest, TheDryRunWritesThePlanOrSaysWhyNotAndExitsTwo) {
  ScratchFolder folder;
  folder.Write("cqww.log", kTwoBands);
  // The arguments below are string_views, which do not own their text, so the paths are kept in
  // strings that outlive them.
  const std::string log = folder.PathOf("cqww.log");
  const std::string csv = folder.PathOf("plan.csv");
  const std::string absent = folder.PathOf("absent.log");
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    int exitStatus;
    const char* said;  // a part of the last message
  };
  const std::vector<Case> cases = {
      {"Written", {"--replay", log, "--replay-plan", csv}, kExitRunAsAsked, "2 contacts"},
      {"WrongSpeed", {"--replay", log, "--speed", "99", "--replay-plan", csv}, 2, "--speed"},
      {"NoLog", {"--replay", absent, "--replay-plan", csv}, 2, "absent.log"},
  };
  for (const Case& c : cases) {
    // Without this, the plan written by the first case would still be there and the failing cases
    // would seem to have written one.
    std::filesystem::remove(csv);
    std::vector<std::string> messages;
    EXPECT_EQ(WriteReplayPlanOnly(ParseCommandLine(c.args), "STN%d", messages), c.exitStatus)
        << c.name;
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_NE(messages.back().find(c.said), std::string::npos) << c.name << ": " << messages.back();
    // Read gives no value for a file that does not exist, so a refused run must leave no plan
    // behind.
    EXPECT_EQ(folder.Read("plan.csv").has_value(), c.exitStatus == kExitRunAsAsked) << c.name;
  }
}

TEST(ReplaySetupTest, OnlyAStationASecondBehindIsSaidToHaveFallenBehind) {
  const std::int64_t at1342 = 1'290'865'320'000;  // 2010-11-27 13:42 UTC
  // Whole seconds are reported and the rest is dropped: 37,900 ms gives 37 s. The largest delay
  // counts even though the station has caught up, with currentMs at 0.
  EXPECT_EQ(FellBehindText("STN3", {.currentMs = 0, .maxMs = 37'900, .maxLogUtcMs = at1342}),
            "STN3 fell behind by up to 37 s, at 13:42 of the log");
  // 999 ms is just short of a full second, so there is nothing to say.
  EXPECT_EQ(FellBehindText("STN1", {.currentMs = 0, .maxMs = 999, .maxLogUtcMs = at1342}),
            std::nullopt);
}

}  // namespace
