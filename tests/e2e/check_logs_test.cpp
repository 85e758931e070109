// The "Check logs" dialog from outside: after a run against stationsim with ADIF logs, the logs
// are picked in the system's file dialog, the check runs from the window, and the result list
// and the HTML report are those of vorkaple-reconcile over the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "e2e/e2e_test.h"
#include "journal/journal_format.h"
#include "support/scratch_folder.h"
#include "tools/driver/check_window.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/process.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ"};
constexpr int kResultColumns = 10;
constexpr const char* kAddLogs = "Add logs";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A journal as a run of an earlier session left it in the journal folder: its start line at the
// time its name gives, and a contact; or, for a command typed between runs, the command alone.
void WriteEarlierJournal(const UtcTime& time, bool run) {
  std::string text(kJournalHeader);
  if (run) {
    text += JournalLine(time, "", kJournalStart, "monkeys=1;pattern=STN%d;rate=450 Q/h;seed=1");
  }
  text += JournalLine(time, "STN1", run ? "contact" : "command", run ? "K1ABC" : "SYNC");
  ASSERT_TRUE(WriteFileBytes(DataFolders::JournalFolder() + JournalFileName(time, 1), text));
}

class CheckLogsTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
  }

  ScratchFolder scratch;
};

TEST_F(CheckLogsTest, ChecksTheRunsLogsAsTheCommandLineDoes) {
  const std::string logs = WindowsPath(scratch.PathOf("logs"));
  ASSERT_TRUE(network.Start(2, "--nosync --adif " + Quoted(logs)));
  DataFolders::WriteIni(IniText().Monkeys(2).Rate(kFastestRate).Seed("20261218").Text());
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_TRUE(vorkaple.Enabled(IDC_CHECK_LOGS));
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        return record.size() == 2 && std::all_of(record.begin(), record.end(), [](const auto& s) {
                 return s.second.Count("contact") >= 1;
               });
      },
      90s));
  EXPECT_FALSE(vorkaple.Enabled(IDC_CHECK_LOGS));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 30s));
  const NetworkRecord record = network.Read();
  network.Stop();  // which completes the ADIF logs

  vorkaple.Click(IDC_CHECK_LOGS);
  CheckLogsWindow check(vorkaple.Process().Id());
  ASSERT_TRUE(check.WaitForIt());
  // The run's journal is chosen already, and the report goes beside it.
  const std::string report = check.Text(IDC_CHECK_REPORT);
  ASSERT_TRUE(report.ends_with(".html")) << report;
  const std::string journal = report.substr(0, report.size() - 5) + ".csv";
  EXPECT_EQ(DataFolders::JournalPaths().size(), 1u);
  EXPECT_EQ(Lower(journal), Lower(DataFolders::JournalPaths().front()));

  // The folder first, then the two logs in it, each time with the dialog's Open.
  check.Click(IDC_CHECK_ADD_LOG);
  ASSERT_TRUE(check.TypeIntoFileDialog(kAddLogs, logs));
  ASSERT_TRUE(WaitUntil([&] { return check.FileDialogFolder(kAddLogs) == "logs"; }, 20s));
  ASSERT_TRUE(check.TypeIntoFileDialog(kAddLogs, "\"STN1.adi\" \"STN2.adi\""));
  ASSERT_TRUE(check.WaitForFileDialogToClose(kAddLogs));
  // Kept for the next time, in a section of its own.
  const auto folder = DataFolders::IniValue("Folder", "Check logs");
  ASSERT_TRUE(folder);
  EXPECT_EQ(Lower(*folder), Lower(logs));

  check.Click(IDC_CHECK_OWN);
  check.Click(IDC_CHECK_RUN);
  ASSERT_TRUE(check.WaitForCheck(60s));
  const auto rows = check.Result(kResultColumns);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  for (int station = 1; station <= 2; ++station) {
    const std::string name = "STN" + std::to_string(station);
    const std::string typed = std::to_string(record.at(station).Count("contact"));
    EXPECT_EQ((*rows)[station - 1], (std::vector<std::string>{name, name + ".adi", typed, typed,
                                                              "0", "0", "0", "0", "0", "0"}));
  }
  EXPECT_TRUE(check.Text(IDC_CHECK_SUMMARY).starts_with("All ")) << check.Text(IDC_CHECK_SUMMARY);
  EXPECT_TRUE(check.Enabled(IDC_CHECK_OPEN_REPORT));

  // The command line over the same files writes the same report.
  const std::string cliReport = WindowsPath(scratch.PathOf("cli.html"));
  std::string arguments = "--own --html " + Quoted(cliReport) + " --journal " + Quoted(journal);
  for (const char* name : {"STN1", "STN2"}) {
    arguments += std::string(" ") + name + "=" + Quoted(*folder + "\\" + name + ".adi");
  }
  const auto run = RunConsoleProgram(RECONCILE_EXE, arguments);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->exitCode, 0u) << run->output;
  const auto fromWindow = ReadWholeFile(report);
  const auto fromCommandLine = ReadWholeFile(cliReport);
  ASSERT_TRUE(fromWindow);
  ASSERT_TRUE(fromCommandLine);
  EXPECT_EQ(*fromWindow, *fromCommandLine);

  check.Click(IDCANCEL);
  EXPECT_TRUE(check.WaitUntilClosed());
}

TEST_F(CheckLogsTest, BeforeAnyRunOffersTheNewestRunOfTheJournalFolder) {
  CreateDirectoryA(DataFolders::JournalFolder().c_str(), nullptr);
  WriteEarlierJournal({2026, 12, 18, 1, 2, 3, 0}, true);
  WriteEarlierJournal({2026, 12, 18, 2, 3, 4, 0}, true);
  WriteEarlierJournal({2026, 12, 18, 3, 4, 5, 0}, false);
  ASSERT_TRUE(vorkaple.Start());

  vorkaple.Click(IDC_CHECK_LOGS);
  CheckLogsWindow check(vorkaple.Process().Id());
  ASSERT_TRUE(check.WaitForIt());
  EXPECT_EQ(Lower(check.Text(IDC_CHECK_REPORT)),
            Lower(DataFolders::JournalFolder() + "20261218-020304.html"));
  EXPECT_EQ(check.Text(IDC_CHECK_JOURNAL_NOTE),
            "The newest in the journal folder, begun 2026-12-18 02:03:04 UTC");

  // "Add journal" opens in the journal folder: the earlier run is picked there by its name.
  check.Click(IDC_CHECK_ADD_JOURNAL);
  ASSERT_TRUE(WaitUntil([&] { return check.FileDialogFolder("Add journals") == "journal"; }, 20s));
  ASSERT_TRUE(check.TypeIntoFileDialog("Add journals", "20261218-010203.csv"));
  ASSERT_TRUE(check.WaitForFileDialogToClose("Add journals"));
  EXPECT_EQ(SendMessageA(check.Control(IDC_CHECK_JOURNALS), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(check.Text(IDC_CHECK_JOURNAL_NOTE),
            "The newest in the journal folder, begun 2026-12-18 02:03:04 UTC");

  check.Click(IDCANCEL);
  EXPECT_TRUE(check.WaitUntilClosed());
}

}  // namespace
}  // namespace e2e
