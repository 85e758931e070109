/*
 * Drives a RunJournal through runs and commands on a fake system, then compares the complete set
 * of files. StartRun and StopRun bracket a run's journal, and notes, rates, stalls and lags go
 * into it in between. A command typed between runs gets a journal of its own, bracketed by
 * CommandStarting and CommandTyped. Whether to write one is asked through the first callback when
 * a journal would begin, and failures are shown through the second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "journal/run_journal.h"
#include "support/fake_journal_system.h"

namespace {

const std::string kFolder = "C:\\data\\journal\\";
// The fake clock stands still unless a test moves it, so journals made in one test share the time
// and take the suffixes in turn.
const std::string kFirstPath = kFolder + "20261217-040506.csv";
const std::string kSecondPath = kFolder + "20261217-040506-2.csv";
const std::string kThirdPath = kFolder + "20261217-040506-3.csv";
const std::string kHeader = "time,station,what,text\r\n";
const std::string kFailure = "Unable to write the journal " + kFirstPath + ".";

// With an empty command line and the default mix, the start line ends at the seed.
constexpr RunSetup kSetup{
    .monkeys = 5, .pattern = "STN%d", .rateItem = "450 Q/h", .seed = 123456789, .commandLine = ""};
const std::string kStartLine =
    "2026-12-17T04:05:06.789Z,,start,monkeys=5;pattern=STN%d;rate=450 Q/h;seed=123456789\r\n";
const std::string kStopLine = "2026-12-17T04:05:06.789Z,,stop,user\r\n";

// A line as the fake clock stamps it.
std::string Line(const std::string& station, const std::string& what, const std::string& text) {
  // Nothing is quoted here: a caller whose text contains a comma passes it with the quotes already
  // in place.
  return "2026-12-17T04:05:06.789Z," + station + "," + what + "," + text + "\r\n";
}

class RunJournalTest : public testing::Test {
 protected:
  // The order of these members matters: the journal is built last because it takes the system and
  // its callbacks reach the two members above it. Changing wanted in the middle of a test takes
  // effect the next time the journal asks.
  FakeJournalSystem system;
  bool wanted = true;
  std::vector<std::string> shown;
  RunJournal journal{system, kFolder, [this] { return wanted; },
                     [this](const std::string& failure) { shown.push_back(failure); }};
};

TEST_F(RunJournalTest, EachNoteKindIsALineBetweenStartAndStop) {
  struct NoteRow {
    TypingEvent event;
    const char* what;
    const char* text;
  };
  // Semicolons need no quotes, so these texts appear in the file just as they are passed.
  const std::vector<NoteRow> notes = {
      {TypingEvent::Band, "band", "20"},
      {TypingEvent::Mode, "mode", "SSB"},
      {TypingEvent::Contact, "contact", "K1ABC"},
      {TypingEvent::Undelivered, "undelivered", "K1AB;delivered=K1"},
      {TypingEvent::NotFound, "not-found", ""},
      {TypingEvent::Command, "command", "CLEARLOGNOW"},
      {TypingEvent::Refused, "refused", "the logger's integrity level cannot be read"},
      {TypingEvent::Corrected, "corrected", "K1ABC;slip=K1AXB"},
      {TypingEvent::Dupe, "dupe", "K1ABC"},
      {TypingEvent::Abandoned, "abandoned", "K1A"},
      {TypingEvent::Undelivered, "undelivered", "abandoned K1A;delivered=K1"},
  };
  journal.StartRun(kSetup);
  std::string expected = kHeader + kStartLine;
  int station = 0;
  for (const NoteRow& note : notes) {
    // A different station for each note, STN1 to STN11, so that a line under the wrong name or out
    // of order is noticed.
    const std::string name = "STN" + std::to_string(++station);
    journal.Note(name, note.event, note.text);
    expected += Line(name, note.what, note.text);
  }
  journal.StopRun("user");
  journal.Note("STN2", TypingEvent::Contact, "AFTER");
  // Comparing the whole map also proves that the note after the stop neither changed this file nor
  // began another.
  EXPECT_EQ(system.files, (std::map<std::string, std::string>{{kFirstPath, expected + kStopLine}}));
  EXPECT_TRUE(shown.empty());
}

TEST_F(RunJournalTest, RateLinesOnlyDuringARunAndTheStopsReason) {
  // No run is under way, so this change leaves no line and makes no file; the step after StopRun
  // is dropped in the same way.
  journal.RateChanged("120 Q/h");
  RunSetup setup = kSetup;
  setup.commandLine = "--steps 240:1m,450:1m --start";
  journal.StartRun(setup);
  journal.StepBegun("240 Q/h", 1, 2, 60);
  journal.StepBegun("450 Q/h", 2, 2, 60);
  // A rate set outside the steps is written without step and seconds.
  journal.RateChanged("Random");
  journal.StopRun("steps");
  journal.StepBegun("240 Q/h", 1, 2, 60);
  EXPECT_EQ(system.files,
            (std::map<std::string, std::string>{
                {kFirstPath,
                 kHeader +
                     Line("", "start",
                          "\"monkeys=5;pattern=STN%d;rate=450 Q/h;seed=123456789;args=--steps "
                          "240:1m,450:1m --start\"") +
                     Line("", "rate", "rate=240 Q/h;step=1/2;seconds=60") +
                     Line("", "rate", "rate=450 Q/h;step=2/2;seconds=60") +
                     Line("", "rate", "rate=Random") + Line("", "stop", "steps")}}));
}

TEST_F(RunJournalTest, TheStartLineCarriesTheMixUnlessContactOnly) {
  RunSetup setup = kSetup;
  // The zero shares drop out, leaving "contact:90,abandoned:10". The comma in it puts the whole
  // start text in quotes.
  setup.mix = {{90, 0, 10, 0, 0, 0}};
  setup.commandLine = "--mix contact:90,abandoned:10";
  journal.StartRun(setup);
  journal.StopRun("user");
  EXPECT_EQ(system.files,
            (std::map<std::string, std::string>{
                {kFirstPath, kHeader +
                                 Line("", "start",
                                      "\"monkeys=5;pattern=STN%d;rate=450 Q/h;seed=123456789;"
                                      "mix=contact:90,abandoned:10;args=--mix "
                                      "contact:90,abandoned:10\"") +
                                 kStopLine}}));
}

TEST_F(RunJournalTest, OnlyATickMoreThanASecondLateIsAStallLine) {
  journal.StartRun(kSetup);
  // The limit itself is not a stall: 1000 ms writes nothing and 2013 ms does. The 1500 ms after
  // the stop would count, but there is no run to write it to.
  for (const std::int64_t lateMs : {0, 140, 1000, 2013}) journal.TickLate(lateMs);
  journal.StopRun("user");
  journal.TickLate(1500);
  EXPECT_EQ(system.files,
            (std::map<std::string, std::string>{
                {kFirstPath, kHeader + kStartLine + Line("", "stall", "2013") + kStopLine}}));
}

TEST_F(RunJournalTest, AReplayedStationFallingBehindWritesALineASecondOfLag) {
  const std::int64_t at1342 = 1'290'865'320'000;  // 2010-11-27 13:42 UTC
  journal.StartRun(kSetup);
  // 150 and 999 are under a second. 1000 writes the first line, 1900 is just 900 more and writes
  // none, 2500 is 1500 past the last line and writes again, and the repeated 2500 adds nothing.
  for (const std::int64_t maxMs : {150, 999, 1000, 1900, 2500, 2500}) {
    journal.Lag("STN3", {.currentMs = maxMs, .maxMs = maxMs, .maxLogUtcMs = at1342});
  }
  // Lag is followed for each station apart, so STN1 gets its line although 4100 follows STN3's
  // 2500. The greatest lag counts: a current lag of 0 does not hold the line back.
  journal.Lag("STN1", {.currentMs = 0, .maxMs = 4100, .maxLogUtcMs = at1342 + 60'000});
  journal.StopRun("user");
  journal.Lag("STN3", {.currentMs = 9000, .maxMs = 9000, .maxLogUtcMs = at1342});
  EXPECT_EQ(system.files,
            (std::map<std::string, std::string>{
                {kFirstPath,
                 kHeader + kStartLine + Line("STN3", "behind", "lag_ms=1000;at=2010-11-27 13:42") +
                     Line("STN3", "behind", "lag_ms=2500;at=2010-11-27 13:42") +
                     Line("STN1", "behind", "lag_ms=4100;at=2010-11-27 13:43") + kStopLine}}));
}

struct WantedCase {
  const char* name;
  bool wantedAtStart;
  bool wantedBetweenRuns;
  std::map<std::string, std::string> files;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RunJournalWantedTest : public RunJournalTest,
                             public testing::WithParamInterface<WantedCase> {};

// A run, a note after it that belongs to nothing, and two commands between runs.
TEST_P(RunJournalWantedTest, AskedAtEachStartAndEachCommandBetweenRuns) {
  // Must be set before StartRun, which is when the answer for the whole run is taken.
  wanted = GetParam().wantedAtStart;
  journal.StartRun(kSetup);
  wanted = !GetParam().wantedAtStart;  // not asked again during the run
  journal.Note("STN1", TypingEvent::Contact, "K1ABC");
  journal.StopRun("user");
  wanted = GetParam().wantedBetweenRuns;
  // Dropped even when journals are wanted, because neither a run nor a command is open to receive
  // it.
  journal.Note("STN1", TypingEvent::Contact, "STRAY");
  for (const char* command : {"SYNC", "EXIT"}) {
    // CommandStarting has to come before the note and CommandTyped after it. Each pair makes a
    // separate journal, so SYNC and EXIT land in two files.
    journal.CommandStarting();
    journal.Note("STN1", TypingEvent::Command, command);
    journal.CommandTyped();
  }
  EXPECT_EQ(system.files, GetParam().files);
  EXPECT_TRUE(shown.empty());
}

const std::string kRunJournal = kHeader + kStartLine + Line("STN1", "contact", "K1ABC") + kStopLine;
const std::string kSyncJournal = kHeader + Line("STN1", "command", "SYNC");
const std::string kExitJournal = kHeader + Line("STN1", "command", "EXIT");

// File names follow the journals really made: in "OnlyBetweenRuns" the run writes none, so SYNC
// takes the first name and EXIT gets -2.
INSTANTIATE_TEST_SUITE_P(
    Setting, RunJournalWantedTest,
    testing::Values(WantedCase{"On",
                               true,
                               true,
                               {{kFirstPath, kRunJournal},
                                {kSecondPath, kSyncJournal},
                                {kThirdPath, kExitJournal}}},
                    WantedCase{"Off", false, false, {}},
                    WantedCase{"OnlyForTheRun", true, false, {{kFirstPath, kRunJournal}}},
                    WantedCase{"OnlyBetweenRuns",
                               false,
                               true,
                               {{kFirstPath, kSyncJournal}, {kSecondPath, kExitJournal}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Within a run the two command calls neither begin a journal nor end the run's: the contact typed
// afterwards is still written to the same file.
TEST_F(RunJournalTest, ACommandDuringARunGoesIntoTheRunsJournal) {
  journal.StartRun(kSetup);
  journal.CommandStarting();
  journal.Note("STN1", TypingEvent::Command, "SYNC");
  journal.CommandTyped();
  journal.Note("STN2", TypingEvent::Contact, "K1ABC");
  journal.StopRun("user");
  EXPECT_EQ(system.files, (std::map<std::string, std::string>{
                              {kFirstPath, kHeader + kStartLine + Line("STN1", "command", "SYNC") +
                                               Line("STN2", "contact", "K1ABC") + kStopLine}}));
}

// The journal the window offers for checking: the last run's, whatever was typed between runs.
TEST_F(RunJournalTest, LastRunPathIsTheJournalTheLastRunBegan) {
  EXPECT_EQ(journal.LastRunPath(), "");
  journal.StartRun(kSetup);
  journal.StopRun("user");
  journal.CommandStarting();
  journal.Note("STN1", TypingEvent::Command, "SYNC");
  journal.CommandTyped();
  // The command's journal is newer and took the name -2, but it does not replace the run's path.
  EXPECT_EQ(journal.LastRunPath(), kFirstPath);

  journal.StartRun(kSetup);
  EXPECT_EQ(journal.LastRunPath(), kThirdPath);
  journal.StopRun("user");

  wanted = false;
  journal.StartRun(kSetup);
  // A run without a journal clears the path, so an older run's file is not offered as the last
  // one.
  EXPECT_EQ(journal.LastRunPath(), "");
  journal.StopRun("user");

  wanted = true;
  // The names up to -3 are in use, so -4 is what the next run tries. A run whose file cannot be
  // made must leave the path empty too.
  system.failCreating.insert(kFolder + "20261217-040506-4.csv");
  journal.StartRun(kSetup);
  EXPECT_EQ(journal.LastRunPath(), "");
}

// Five appends when all goes well: header, start, two contacts, stop. The failure cases choose
// appendsLeft by this count.
void ARunWithTwoContacts(RunJournal& journal) {
  journal.StartRun(kSetup);
  journal.Note("STN1", TypingEvent::Contact, "K1ABC");
  journal.Note("STN2", TypingEvent::Contact, "K2ABC");
  journal.StopRun("user");
}

void TwoRuns(RunJournal& journal) {
  ARunWithTwoContacts(journal);
  ARunWithTwoContacts(journal);
}

// With no note in between, a failure to make the file has to be shown by the command calls
// themselves.
void ACommandThatNotesNothing(RunJournal& journal) {
  journal.CommandStarting();
  journal.CommandTyped();
}

// Two notes, so that once the first has failed, the second could wrongly raise another message.
void ACommandBetweenRuns(RunJournal& journal) {
  journal.CommandStarting();
  journal.Note("STN1", TypingEvent::Command, "EXIT");
  journal.Note("STN1", TypingEvent::NotFound, "");
  journal.CommandTyped();
}

struct FailureCase {
  const char* name;
  bool firstNameFails;  // the first file cannot be made
  int appendsLeft;      // writes that succeed
  void (*steps)(RunJournal&);
  int failuresShown;
  std::map<std::string, std::string> files;
};

class RunJournalFailureTest : public RunJournalTest,
                              public testing::WithParamInterface<FailureCase> {};

// The faults are set before the steps run, because the file is made and its header written as soon
// as a journal begins.
TEST_P(RunJournalFailureTest, ShownOnceForEachJournal) {
  if (GetParam().firstNameFails) system.failCreating.insert(kFirstPath);
  system.appendsLeft = GetParam().appendsLeft;
  GetParam().steps(journal);
  // The same text is expected for each failure: a file that could not be made takes no name, so
  // the second of two runs tries the first path again.
  EXPECT_EQ(shown, std::vector<std::string>(GetParam().failuresShown, kFailure));
  EXPECT_EQ(system.files, GetParam().files);
}

const std::string kUpToFirstContact = kHeader + kStartLine + Line("STN1", "contact", "K1ABC");

// With 0 appends the file is made but stays empty. With 3, header, start and K1ABC fit and K2ABC
// fails; with 4, the stop line is the one lost. A command's journal has no start line, so 1 append
// leaves the header alone. The 100 is more than the steps use, leaving the file's creation as the
// fault.
INSTANTIATE_TEST_SUITE_P(
    Failures, RunJournalFailureTest,
    testing::Values(
        FailureCase{"RunsFileCannotBeMade", true, 100, ARunWithTwoContacts, 1, {}},
        FailureCase{"HeaderFails", false, 0, ARunWithTwoContacts, 1, {{kFirstPath, ""}}},
        FailureCase{
            "ANoteFails", false, 3, ARunWithTwoContacts, 1, {{kFirstPath, kUpToFirstContact}}},
        FailureCase{"StopLineFails",
                    false,
                    4,
                    ARunWithTwoContacts,
                    1,
                    {{kFirstPath, kUpToFirstContact + Line("STN2", "contact", "K2ABC")}}},
        FailureCase{"EachOfTwoRuns", true, 100, TwoRuns, 2, {}},
        FailureCase{
            "CommandsFileCannotBeMadeAndNothingNoted", true, 100, ACommandThatNotesNothing, 1, {}},
        FailureCase{
            "CommandsFirstNoteFails", false, 1, ACommandBetweenRuns, 1, {{kFirstPath, kHeader}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
