// The real vorkaple-reconcile.exe on files, and on the ADIF logs and the record of the real
// stationsim.exe dropping contacts on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "support/scratch_folder.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"

namespace {

using namespace std::chrono_literals;

// Each test gets its own ScratchFolder, writes its input files there, and judges a run by its exit
// status and by pieces of its output.
class ReconcileProgramTest : public testing::Test {
 protected:
  // The path in quotes, for a command line.
  std::string Quoted(const std::string& name) const {
    // Round brackets are needed: in braces the 1 would be taken as a character, not as a count.
    std::string quoted(1, '"');
    return quoted.append(scratch.PathOf(name)).append(1, '"');
  }

  driver::ConsoleRun Reconcile(const std::string& arguments) const {
    // A run without a result fails the test and gets status 99, which no check here expects, so
    // the checks that follow still have a ConsoleRun to read.
    const auto run = driver::RunConsoleProgram(RECONCILE_EXE, arguments);
    EXPECT_TRUE(run) << "vorkaple-reconcile did not start or end: " << arguments;
    return run.value_or(driver::ConsoleRun{99, ""});
  }

  ScratchFolder scratch;
};

std::string Adif(const std::vector<std::pair<std::string, std::string>>& contacts) {
  std::string text = "written by hand\r\n<EOH>\r\n";
  for (const auto& [call, time] : contacts) {
    text.append("<CALL:").append(std::to_string(call.size())).append(">").append(call);
    text += " <QSO_DATE:8>20261217 <TIME_ON:6>" + time + " <EOR>\r\n";
  }
  return text;
}

TEST_F(ReconcileProgramTest, ExitStatusAndReportsOnFiles) {
  scratch.Write("j.csv",
                "time,station,what,text\r\n"
                "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
                "2026-12-17T04:05:20.000Z,STN2,contact,W2XYZ\r\n");
  // The logged times are slightly later than the journal's, 04:05:07 against 04:05:06.789, so the
  // first run also needs such a difference to count as a match.
  scratch.Write("stn1.adi", Adif({{"K1ABC", "040507"}}));
  scratch.Write("stn2.adi", Adif({{"W2XYZ", "040521"}}));
  scratch.Write("bad.adi", Adif({{"K1ABC", "040507"}}) + "<CALL:7>K1");
  const std::string journal = "--journal " + Quoted("j.csv") + " ";

  driver::ConsoleRun run = Reconcile("--own --html " + Quoted("r.html") + " " + journal +
                                     "STN1=" + Quoted("stn1.adi") + " STN2=" + Quoted("stn2.adi"));
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("Nothing is missing, garbled, misfiled or doubled."), std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(scratch.PathOf("r.html")));

  // Without STN1's log nothing accounts for K1ABC, so it is reported at its journal time with
  // status 1.
  run = Reconcile(journal + Quoted("stn2.adi"));
  EXPECT_EQ(run.exitCode, 1u) << run.output;
  EXPECT_NE(run.output.find("2026-12-17T04:05:06.789Z  STN1     K1ABC"), std::string::npos)
      << run.output;

  run = Reconcile(journal + Quoted("bad.adi"));
  EXPECT_EQ(run.exitCode, 2u) << run.output;
  EXPECT_NE(run.output.find("bad.adi:4: the file ends inside a record"), std::string::npos)
      << run.output;

  // With --own, an ADIF log without a station name in front gets the usage text, and the same
  // status 2 as an unreadable log.
  run = Reconcile("--own " + journal + Quoted("stn1.adi"));
  EXPECT_EQ(run.exitCode, 2u) << run.output;
  EXPECT_NE(run.output.find("Usage: vorkaple-reconcile"), std::string::npos) << run.output;
}

std::int64_t UtcNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_F(ReconcileProgramTest, FindsExactlyWhatStationsimDropped) {
  driver::Stations network(STATIONSIM_EXE, scratch.PathOf("record.txt"));
  ASSERT_TRUE(
      network.Start(2, "--nosync --close-after 60 --drop-every 2 --adif " + Quoted("adif")));
  const std::vector<std::pair<int, std::string>> typed = {
      {1, "K1ABC"}, {2, "W2XYZ"}, {1, "DL1AA"}, {1, "G4KEEP"}, {2, "JA1ZZ"}, {1, "VK2AB"}};
  std::string journal = "time,station,what,text\r\n";
  for (const auto& [station, call] : typed) {
    journal +=
        UtcIsoText(UtcNowMs()) + ",STN" + std::to_string(station) + ",contact," + call + "\r\n";
    network.TypeInto(station, call + " \r");
  }
  scratch.Write("j.csv", journal);
  // Dropped contacts must be counted as well, because the kept ones stop at two and one. The
  // count() checks come first so that at() is reached only when both stations are in the record.
  ASSERT_TRUE(network.WaitForRecord([](const driver::NetworkRecord& record) {
    return record.count(1) && record.count(2) &&
           record.at(1).Count("contact") + record.at(1).Count("dropped") == 4 &&
           record.at(2).Count("contact") + record.at(2).Count("dropped") == 2;
  }));
  network.Stop();
  ASSERT_TRUE(std::filesystem::exists(scratch.PathOf("adif/STN1.adi")));

  // Every second contact of each station is missing: DL1AA and VK2AB at STN1, JA1ZZ at STN2.
  const std::string journalArgument = "--own --journal " + Quoted("j.csv") + " ";
  // The same losses must be found from the ADIF logs, each given with its station's name, and from
  // the simulator's record, given without one.
  for (const std::string& logs :
       {"STN1=" + Quoted("adif/STN1.adi") + " STN2=" + Quoted("adif/STN2.adi"),
        Quoted("record.txt")}) {
    const driver::ConsoleRun run = Reconcile(journalArgument + logs);
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    // STN1 has 4 contacts typed, 2 kept and 2 missing; STN2 has 2, 1 and 1. The spaces are
    // compared too, so new column widths in the report need a change here.
    for (const char* row : {"STN1          4       2       2       0        0       0",
                            "STN2          2       1       1       0        0       0"}) {
      EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
    }
    for (const char* call : {"DL1AA", "VK2AB", "JA1ZZ"}) {
      EXPECT_NE(run.output.find(call), std::string::npos) << call << "\n" << run.output;
    }
  }
}

}  // namespace
