// Unattended runs from the command line, seen from outside: a timed run that stops and closes by
// itself, rate steps, wrong command lines, and the list of arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/journal_lines.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "tools/driver/window_query.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ",
                                             "G4ABC", "F5XYZ",  "OH2BH", "ZL1AA", "EA3XYZ"};
// Settings that every command line below overrides; the file must keep every byte.
const std::string kIni = IniText().Monkeys(9).Target("OTHER%d").Rate(1).Journal(true).Text();
// How long a process may take to start, stop its Monkeys and close beyond its timed run.
constexpr auto kSlack = 30s;

// Milliseconds since 1970 of a journal time, "2026-12-17T04:05:06.789Z".
std::int64_t JournalMs(const std::string& time) { return ParseUtcIso(time).value_or(0); }

// The journal of the one run, read whole.
std::vector<JournalLine> TheRunJournal() {
  const std::vector<std::string> paths = DataFolders::JournalPaths();
  if (paths.size() != 1) return {};
  return JournalLines(paths.front()).value_or(std::vector<JournalLine>{});
}

const JournalLine* FindEntry(const std::vector<JournalLine>& entries, const std::string& what,
                             std::size_t nth = 0) {
  for (const JournalLine& entry : entries) {
    if (entry.what == what && nth-- == 0) return &entry;
  }
  return nullptr;
}

int TakenContacts(const NetworkRecord& record) {
  int contacts = 0;
  for (const auto& [number, station] : record) contacts += station.Count("contact");
  return contacts;
}

class CommandLineTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
    DataFolders::WriteIni(kIni);
  }

  // The log line that starts with prefix, once it is there.
  std::string WaitForLogLineStarting(const std::string& prefix, Duration timeout) const {
    std::string found;
    WaitUntil(
        [&] {
          for (const std::string& line : vorkaple.LogLines()) {
            if (line.starts_with(prefix)) found = line;
          }
          return !found.empty();
        },
        timeout);
    return found;
  }

  // Waits until Vorkaple has ended by itself with status 0, and checks what an unattended run
  // leaves: Vorkaple.ini as it was and no half-typed entry. The run's journal.
  std::vector<JournalLine> EndedByItself(Duration timeout) {
    EXPECT_EQ(vorkaple.Process().WaitForExit(timeout), std::optional<DWORD>(0));
    EXPECT_EQ(ReadWholeFile(DataFolders::IniPath()), kIni);
    for (const auto& [number, station] : network.Read()) {
      EXPECT_EQ(station.OpenLine(), "") << "station " << number;
    }
    return TheRunJournal();
  }
};

TEST_F(CommandLineTest, TimedRunStopsClosesAndLeavesTheSettingsFileAlone) {
  ASSERT_TRUE(network.Start(3));
  const std::string args =
      "--monkeys 3 --target STN%d --rate \"450 Q/h\" --seed 99 --start --stop-after 40s --exit";
  ASSERT_TRUE(vorkaple.Start(args));
  EXPECT_FALSE(WaitForLogLineStarting("The run stops after 40 s, at ", 10s).empty());

  const std::vector<JournalLine> journal = EndedByItself(40s + kSlack);
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.front().what, "start");
  EXPECT_EQ(journal.front().text,
            "monkeys=3;pattern=STN%d;rate=450 Q/h;seed=99;args=--monkeys 3 --target STN%d --rate "
            "\"450 Q/h\" --seed 99 --start --stop-after 40s --exit");
  EXPECT_EQ(journal.back().what, "stop");
  EXPECT_EQ(journal.back().text, "time");
  const std::int64_t runMs = JournalMs(journal.back().time) - JournalMs(journal.front().time);
  EXPECT_GE(runMs, 40000);
  EXPECT_LT(runMs, 40000 + 5000);
  const NetworkRecord record = network.Read();
  EXPECT_EQ(record.size(), 3u);
  EXPECT_GE(TakenContacts(record), 6);  // two or more a Monkey at "450 Q/h"
  EXPECT_EQ(TakenContacts(record),
            std::count_if(journal.begin(), journal.end(),
                          [](const JournalLine& entry) { return entry.what == "contact"; }));
}

TEST_F(CommandLineTest, StepsChangeTheRateAtTheirBoundary) {
  constexpr int kMonkeys = 8;
  constexpr std::int64_t kBoundaryMs = 15000;
  ASSERT_TRUE(network.Start(kMonkeys));
  ASSERT_TRUE(
      vorkaple.Start("--monkeys 8 --target STN%d --steps 450:15s,120:40s --seed 7 --start --exit"));
  EXPECT_FALSE(WaitForLogLineStarting("Step 1 of 2: 450 Q/h for 15 s", 10s).empty());
  EXPECT_FALSE(WaitForLogLineStarting("Step 2 of 2: 120 Q/h for 40 s", 15s + kSlack).empty());

  const std::vector<JournalLine> journal = EndedByItself(40s + kSlack);
  ASSERT_GE(journal.size(), 4u);
  const JournalLine* first = FindEntry(journal, "rate", 0);
  const JournalLine* second = FindEntry(journal, "rate", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->text, "rate=450 Q/h;step=1/2;seconds=15");
  EXPECT_EQ(second->text, "rate=120 Q/h;step=2/2;seconds=40");
  EXPECT_EQ(journal.back().what, "stop");
  EXPECT_EQ(journal.back().text, "steps");
  const std::int64_t startMs = JournalMs(journal.front().time);
  const std::int64_t boundaryMs = JournalMs(second->time);
  EXPECT_GE(boundaryMs - startMs, kBoundaryMs);
  EXPECT_LT(boundaryMs - startMs, kBoundaryMs + 1000);

  // A Monkey draws its next countdown as it begins a contact, a couple of seconds before the
  // contact's Enter: 5 to 11 s at "450 Q/h", 27 to 33 s at "120 Q/h". Gaps after a contact that
  // ended before the boundary were drawn at the first rate; after one that ended over 3 s past
  // it, at the second.
  std::map<std::string, std::vector<std::int64_t>> contacts;
  for (const JournalLine& entry : journal) {
    if (entry.what == "contact") contacts[entry.station].push_back(JournalMs(entry.time));
  }
  std::vector<std::int64_t> before, after;
  for (const auto& [station, times] : contacts) {
    for (std::size_t i = 1; i < times.size(); ++i) {
      const std::int64_t gap = times[i] - times[i - 1];
      if (times[i - 1] < boundaryMs) before.push_back(gap);
      if (times[i - 1] >= boundaryMs + 3000) after.push_back(gap);
    }
  }
  ASSERT_GE(before.size(), 4u);
  ASSERT_GE(after.size(), 1u);
  EXPECT_LT(*std::ranges::max_element(before), 20000);
  EXPECT_GE(*std::ranges::min_element(after), 25000);
}

TEST_F(CommandLineTest, WrongCommandLinesTypeNothingAndEndWithStatus2) {
  ASSERT_TRUE(network.Start(2));
  for (const std::string args :
       {"--monkeys 2 --start --exit --fast", "--monkeys 0 --start --exit",
        "--monkeys 2 --rate 500 --start --exit", "--monkeys 2 --stop-after 10 --start --exit",
        "--monkeys 2 --steps 120:10m,,450:1m --start --exit", "--start --exit --target STN%d%d",
        "--monkeys 2 --start --seed --exit", "--monkeys 2 --exchange cqz --start --exit"}) {
    SCOPED_TRACE(args);
    ChildProcess process;
    ASSERT_TRUE(process.Start(WindowsPath(VORKAPLE_EXE), args));
    EXPECT_EQ(process.WaitForExit(kSlack), std::optional<DWORD>(2));
  }
  for (const auto& [number, station] : network.Read()) {
    EXPECT_EQ(station.received, "") << "station " << number;
  }
  EXPECT_TRUE(DataFolders::JournalPaths().empty());
  EXPECT_EQ(ReadWholeFile(DataFolders::IniPath()), kIni);
}

TEST_F(CommandLineTest, WrongCommandLineWithoutExitIsShownInTheLogPane) {
  ASSERT_TRUE(vorkaple.Start("--monkeys 51 --start"));
  EXPECT_TRUE(vorkaple.WaitForLogLine(
      "Wrong command line: --monkeys \"51\": the number of Monkeys is a whole number from 1 to "
      "50."));
  EXPECT_TRUE(vorkaple.Settle());
  EXPECT_EQ(vorkaple.Text(IDC_NUMBER), "9");
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP));
  vorkaple.CloseBox();
  EXPECT_EQ(vorkaple.Process().WaitForExit(kSlack), std::optional<DWORD>(2));
}

TEST_F(CommandLineTest, RunThatCannotStartEndsWithStatus1WithoutAWarningBox) {
  // The saved target breaks the pattern rule, and the command line leaves it as it is.
  DataFolders::WriteIni(IniText().Monkeys(2).Target("STN%d%d").Text());
  // A warning box would keep the process waiting for a person.
  ChildProcess process;
  ASSERT_TRUE(process.Start(WindowsPath(VORKAPLE_EXE), "--start --stop-after 10s --exit"));
  EXPECT_EQ(process.WaitForExit(kSlack), std::optional<DWORD>(1));
  EXPECT_TRUE(DataFolders::JournalPaths().empty());
}

TEST_F(CommandLineTest, HelpListsTheArgumentsInAWindow) {
  ChildProcess process;
  ASSERT_TRUE(process.Start(WindowsPath(VORKAPLE_EXE), "/?"));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<HWND> windows = TopLevelWindows(process.Id(), "Vorkaple arguments");
    box = windows.empty() ? nullptr : windows.front();
    return box != nullptr;
  }));
  std::string text;
  EXPECT_TRUE(WaitUntil([&] {
    text = TextOf(GetDlgItem(box, 0xFFFF));  // a message box's text
    return text.find("--steps RATE:DURATION") != std::string::npos;
  })) << text;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(process.WaitForExit(kSlack), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
