/*
 * Checks the choices made before a check is run: which journals, which logs, and which station
 * each log belongs to. The journals give the stations; a log gets its station from its file name
 * or from SetStation, and this is worked out again when journals come or go. Calls that can fail
 * return a message, empty on success, and WhyNotReady names the next thing to do until Request can
 * be built.
 */
#include "reconcile/log_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "small_run.h"
#include "support/scratch_folder.h"

namespace reconcile {
namespace {

// The name must stand alone in the file name, with no letter or digit next to it: STN3 is not
// found in STN300 or XSTN3. ASCII case does not count, and the answer has the spelling of the
// station list. For run-a.adi both RUN-A and A would fit, and the longer wins.
TEST(LogChoiceTest, StationOfFileName) {
  const std::vector<std::string> stations = {"STN3", "STN30", "RUN-A", "A"};
  struct Case {
    const char* path;
    const char* station;
  };
  const std::vector<Case> cases = {
      {"STN3.adi", "STN3"},
      {"stn3-export.adi", "STN3"},
      {"C:\\logs\\day 2\\Stn3.ADI", "STN3"},
      {"/logs/STN30.adi", "STN30"},
      {"STN30_STN3.adi", "STN30"},  // the longest
      {"STN300.adi", ""},
      {"XSTN3.adi", ""},
      {"logs-STN3/other.adi", ""},  // a folder's name is not the file's
      {"run-a.adi", "RUN-A"},
      {"a.adi", "A"},
      {"data.adi", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StationOfFileName(c.path, stations), c.station) << c.path;
  }
}

class LogChoicesTest : public testing::Test {
 protected:
  // scratch must stay declared before run: members are constructed in the order of their
  // declaration, and run is given the folder.
  LogChoicesTest() : run(scratch, 3, 4) {}

  ScratchFolder scratch;
  SmallRun run;
  LogChoices choices;
};

TEST_F(LogChoicesTest, JournalsGiveTheStationsAndTheLogsTheirs) {
  EXPECT_EQ(choices.WhyNotReady(), "Add a journal");
  EXPECT_EQ(choices.DefaultReportPath(), "");
  // Logs may come first: a journal added later names their stations.
  EXPECT_EQ(choices.AddLog(scratch.PathOf("STN2.adi")), "");
  // No journal yet, so no stations to compare the file name with.
  EXPECT_EQ(choices.Logs()[0].station, "");
  EXPECT_EQ(choices.AddJournal(run.Request().journals[0]), "");
  EXPECT_EQ(choices.Stations(), (std::vector<std::string>{"STN1", "STN2", "STN3"}));
  EXPECT_EQ(choices.Logs()[0].station, "STN2");
  EXPECT_EQ(choices.DefaultReportPath(), scratch.PathOf("journal.html"));

  // A second journal of other stations; the same journal again is ignored.
  scratch.Write("other.csv", std::string(kJournalHeader) +
                                 "2026-12-17T05:00:00.000Z,STN10,contact,K1ABC\r\n"
                                 "2026-12-17T05:00:01.000Z,STN10,band,40\r\n"
                                 "2026-12-17T05:00:02.000Z,X9,abandoned,K1\r\n");
  EXPECT_EQ(choices.AddJournal(scratch.PathOf("other.csv")), "");
  EXPECT_EQ(choices.AddJournal(run.Request().journals[0]), "");
  EXPECT_EQ(choices.Journals().size(), 2u);
  // X9 has only an abandoned entry and no contact, so it is not listed. STN10 comes after STN3,
  // which plain text order would not give.
  EXPECT_EQ(choices.Stations(), (std::vector<std::string>{"STN1", "STN2", "STN3", "STN10"}));

  // A log of a station not in the run is left to be chosen.
  EXPECT_EQ(choices.AddLog(scratch.PathOf("STN10.adi")), "");
  EXPECT_EQ(choices.AddLog(scratch.PathOf("STN9.adi")), "");
  EXPECT_EQ(choices.Logs()[1].station, "STN10");
  EXPECT_EQ(choices.Logs()[2].station, "");
  // A single log without a station is enough to hold up the check.
  EXPECT_EQ(choices.WhyNotReady(), "Choose the station of STN9.adi");
  EXPECT_EQ(choices.SetStation(2, "STN1"), "");
  EXPECT_EQ(choices.WhyNotReady(), "");

  // Without the second journal STN10 is no station of the run.
  choices.RemoveJournal(1);
  EXPECT_EQ(choices.Stations(), (std::vector<std::string>{"STN1", "STN2", "STN3"}));
  // The log stays in the list when its station goes, but must be given a new one or be removed.
  EXPECT_EQ(choices.Logs()[1].station, "");
  // The logs behind it move up, so STN9.adi is now at index 1.
  choices.RemoveLog(1);

  const CheckRequest request = choices.Request(Question::Own, 30000, scratch.PathOf("r.html"));
  EXPECT_EQ(request.journals, run.Request().journals);
  ASSERT_EQ(request.logs.size(), 2u);
  EXPECT_EQ(request.logs[0].station, "STN2");
  EXPECT_EQ(request.logs[1].station, "STN1");
  EXPECT_EQ(request.logs[1].path, scratch.PathOf("STN9.adi"));
  EXPECT_EQ(request.question, Question::Own);
  EXPECT_EQ(request.toleranceMs, 30000);
  EXPECT_EQ(request.htmlPath, scratch.PathOf("r.html"));
  EXPECT_TRUE(request.skipUnreadableLogs);
}

TEST_F(LogChoicesTest, AStationOrAFileIsGivenOnce) {
  ASSERT_EQ(choices.AddJournal(run.Request().journals[0]), "");
  EXPECT_EQ(choices.WhyNotReady(), "Add the logs");
  EXPECT_EQ(choices.AddLog(scratch.PathOf("STN1.adi")), "");
  EXPECT_EQ(choices.AddLog(scratch.PathOf("STN1.adi")), "STN1.adi is given already");
  // The same file by another spelling of its path, with "/./" in it.
  EXPECT_EQ(choices.AddLog(scratch.PathOf(".") + "/STN1.adi"), "STN1.adi is given already");
  // Named by its file as STN1 too, but STN1 has its log.
  EXPECT_EQ(choices.AddLog(scratch.PathOf("stn1-copy.adi")), "");
  EXPECT_EQ(choices.Logs()[1].station, "");
  // A refused change leaves the log as it was.
  EXPECT_EQ(choices.SetStation(1, "STN1"), "STN1 is given twice: STN1.adi and stn1-copy.adi");
  EXPECT_EQ(choices.Logs()[1].station, "");
  // Moving the first log to STN3 frees STN1 for the second.
  EXPECT_EQ(choices.SetStation(0, "STN3"), "");
  EXPECT_EQ(choices.SetStation(1, "STN1"), "");
  EXPECT_EQ(choices.Logs().size(), 2u);
  EXPECT_EQ(choices.WhyNotReady(), "");
}

TEST_F(LogChoicesTest, OnlyAStationOfTheRunIsSet) {
  ASSERT_EQ(choices.AddLog(scratch.PathOf("log.adi")), "");
  // Without a journal there are no stations, so even a plausible name is refused.
  EXPECT_EQ(choices.SetStation(0, "STN1"), "STN1 is not a station of the run");
  ASSERT_EQ(choices.AddJournal(run.Request().journals[0]), "");
  struct Case {
    const char* station;
    const char* message;
    const char* set;  // the log's station afterwards
  };
  // The cases run in order on one log, so a refused name leaves STN2 from the first case in place.
  // Unlike in file names, case and trailing spaces count here. The empty name takes the station
  // away again.
  const std::vector<Case> cases = {
      {"STN2", "", "STN2"},
      {"STN9", "STN9 is not a station of the run", "STN2"},
      {"stn1", "stn1 is not a station of the run", "STN2"},
      {"STN1 ", "STN1  is not a station of the run", "STN2"},
      {"STN\x01", "STN\\x01 is not a station of the run", "STN2"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choices.SetStation(0, c.station), c.message) << c.station;
    EXPECT_EQ(choices.Logs()[0].station, c.set) << c.station;
  }
  EXPECT_EQ(choices.WhyNotReady(), "Choose the station of log.adi");
}

TEST_F(LogChoicesTest, AJournalThatCannotBeUsedIsNamedWithWhy) {
  scratch.Write("bad.csv", std::string(kJournalHeader) + "2026-12-17T05:00,STN1,contact,K1\r\n");
  scratch.Write("old.csv",
                std::string(kJournalHeader) + "1800-01-01T00:00:00.000Z,S,contact,K\r\n");
  struct Case {
    std::string path;
    std::string message;
  };
  // The last path is the folder itself; its message is checked only as far as the path.
  const std::vector<Case> cases = {
      {scratch.PathOf("bad.csv"), scratch.PathOf("bad.csv") + ":2: the time '2026-12-17T05:00'"},
      {scratch.PathOf("old.csv"), scratch.PathOf("old.csv") + ":2: the time '1800-01-01"},
      {scratch.PathOf("STN1.adi"), scratch.PathOf("STN1.adi") + ":1: not a journal"},
      {scratch.PathOf("none.csv"), scratch.PathOf("none.csv") + ": cannot read the file"},
      {scratch.PathOf(""), scratch.Path().string()},
  };
  for (const Case& c : cases) {
    const std::string message = choices.AddJournal(c.path);
    EXPECT_TRUE(message.starts_with(c.message)) << message;
  }
  // None of the failed journals may leave anything behind.
  EXPECT_TRUE(choices.Journals().empty());
  EXPECT_TRUE(choices.Stations().empty());
}

}  // namespace
}  // namespace reconcile
