// The journal of a run, seen from outside: what it holds after a killed run, that a seed repeats
// a run, and that it can be turned off or fail without touching the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/journal_lines.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA",  "VK2ZZ",
                                             "PY1QQ", "G4ABC",  "F5XYZ",  "OH2BH",
                                             "W1AW",  "ZL1AA",  "EA3XYZ", "I2ABC"};
constexpr auto kContacts = 40s;  // for the first contacts of three Monkeys at "450 Q/h"

IniText ThreeMonkeys() {
  return IniText().Monkeys(3).Rate(kFastestRate).RandomBand(true).RandomMode(true);
}

// The journal lines of one station or kind, as "what text" pairs, without their times.
std::vector<std::pair<std::string, std::string>> Typed(const std::vector<JournalLine>& entries,
                                                       const std::string& station) {
  std::vector<std::pair<std::string, std::string>> typed;
  for (const JournalLine& entry : entries) {
    if (entry.station == station) typed.emplace_back(entry.what, entry.text);
  }
  return typed;
}

int Contacts(const std::vector<JournalLine>& entries) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [](const auto& entry) { return entry.what == "contact"; }));
}

// The one journal whose first line is a start line, read whole.
std::vector<JournalLine> RunJournal() {
  for (const std::string& path : DataFolders::JournalPaths()) {
    const auto entries = JournalLines(path);
    if (entries && !entries->empty() && entries->front().what == "start") return *entries;
  }
  return {};
}

class JournalTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
  }

  void StartVorkaple(const IniText& ini = ThreeMonkeys()) {
    DataFolders::WriteIni(ini.Text());
    ASSERT_TRUE(vorkaple.Start());
  }

  // Waits until the run's journal is whole and holds at least count contacts.
  std::vector<JournalLine> WaitForJournalContacts(int count) {
    std::vector<JournalLine> entries;
    WaitUntil(
        [&] {
          entries = RunJournal();
          return Contacts(entries) >= count;
        },
        kContacts);
    return entries;
  }
};

// The same against ANSI and Unicode logger windows: the command, the bands, modes and callsigns
// arrive as the journal says they were typed.
class JournalWindowKindTest : public JournalTest,
                              public testing::WithParamInterface<const char*> {};

TEST_P(JournalWindowKindTest, KilledRunLeavesWholeLinesWithExactlyTheContactsTheStationsTook) {
  ASSERT_TRUE(network.Start(3, GetParam()));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple());
  // A command between runs goes into a journal of its own.
  vorkaple.Click(IDC_NOSYNC);
  ASSERT_TRUE(network.WaitForRecord([](const NetworkRecord& record) {
    return record.size() == 3 && record.at(3).Count("command");
  }));
  vorkaple.Click(IDC_START);
  // Killed while a callsign is half typed, after a few contacts.
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        int contacts = 0;
        bool midCallsign = false;
        for (const auto& [number, station] : record) {
          contacts += station.Count("contact");
          const std::string line = station.OpenLine();
          midCallsign = midCallsign || (!line.empty() && line.find(' ') == std::string::npos);
        }
        return contacts >= 3 && midCallsign;
      },
      2 * kContacts));
  vorkaple.Process().Kill();

  // The characters posted before the kill still reach the stations.
  std::vector<JournalLine> run;
  NetworkRecord record;
  EXPECT_TRUE(WaitUntil([&] {
    run = RunJournal();
    record = network.Read();
    int taken = 0;
    for (const auto& [number, station] : record) taken += station.Count("contact");
    return taken == Contacts(run);
  }));
  ASSERT_EQ(DataFolders::JournalPaths().size(), 2u);
  for (const std::string& path : DataFolders::JournalPaths()) {
    SCOPED_TRACE(path);
    const auto entries = JournalLines(path);
    ASSERT_TRUE(entries.has_value());
    for (const JournalLine& entry : *entries) {
      EXPECT_TRUE(
          std::regex_match(entry.time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
          << entry.time;
    }
    if (entries->front().what == "command") {
      EXPECT_EQ(entries->size(), 3u);
      for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(Typed(*entries, "STN" + std::to_string(number)),
                  (std::vector<std::pair<std::string, std::string>>{{"command", "NOSYNC"}}));
      }
    }
  }
  ASSERT_FALSE(run.empty());
  EXPECT_TRUE(std::regex_match(run.front().text,
                               std::regex(R"(monkeys=3;pattern=STN%d;rate=450 Q/h;seed=\d+)")))
      << run.front().text;
  EXPECT_EQ(run.front().station, "");
  EXPECT_EQ(run.back().what, "contact");  // no stop line: the run never stopped
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    const StationRecord& station = record[number];
    // The station took the command, then the band, the mode and the whole callsigns.
    std::vector<std::pair<std::string, std::string>> taken(station.entries.begin() + 1,
                                                           station.entries.end());
    EXPECT_EQ(Typed(run, "STN" + std::to_string(number)), taken);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, JournalWindowKindTest, testing::Values("", "--unicode"),
                         [](const auto& row) {
                           return std::string(*row.param == '\0' ? "Ansi" : "Unicode");
                         });

TEST_F(JournalTest, RunRepeatedFromItsJournalsSeedTypesTheSameInTheSameOrder) {
  ASSERT_TRUE(network.Start(3));
  std::vector<std::vector<JournalLine>> runs;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // The first run draws its seed; the second is given it.
    IniText ini = ThreeMonkeys();
    if (run == 1) {
      const std::string& start = runs[0].front().text;
      ini.Seed(start.substr(start.rfind('=') + 1));
    }
    Vorkaple program{VORKAPLE_EXE};
    DataFolders::Remove();
    DataFolders::WriteDatabase(kCallsigns);
    DataFolders::WriteIni(ini.Text());
    ASSERT_TRUE(program.Start());
    program.Click(IDC_START);
    runs.push_back(WaitForJournalContacts(4));
    program.Click(IDC_STOP);
    ASSERT_TRUE(program.WaitForLogLine("Stopped."));
  }
  EXPECT_EQ(runs[0].front().text, runs[1].front().text);
  // Everything up to the fourth contact: bands, modes, callsigns, stations and their order.
  const auto fourthContact = [](const std::vector<JournalLine>& entries) {
    std::vector<std::pair<std::string, std::string>> typed;
    int contacts = 0;
    for (const JournalLine& entry : entries) {
      if (contacts == 4) break;
      typed.emplace_back(entry.station, entry.what + " " + entry.text);
      if (entry.what == "contact") ++contacts;
    }
    return typed;
  };
  for (const auto& run : runs) ASSERT_GE(Contacts(run), 4);
  EXPECT_EQ(fourthContact(runs[0]), fourthContact(runs[1]));
}

TEST_F(JournalTest, JournalZeroWritesNone) {
  ASSERT_TRUE(network.Start(3));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(ThreeMonkeys().Journal(false)));
  vorkaple.Click(IDC_SYNC);
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN3] Started..."));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
  EXPECT_EQ(network.Read(3).Count("mode"), 1);
  EXPECT_TRUE(DataFolders::JournalPaths().empty());
  EXPECT_NE(GetFileAttributesA(DataFolders::JournalFolder().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(JournalTest, JournalThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn) {
  // A file where the journal folder should be.
  DataFolders::WriteIni("");
  std::string folder = DataFolders::JournalFolder();
  folder.pop_back();
  HANDLE blocker = CreateFileA(folder.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(blocker, INVALID_HANDLE_VALUE);
  CloseHandle(blocker);
  ASSERT_TRUE(network.Start(3));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple());
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN3] Started..."));
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        return std::any_of(record.begin(), record.end(),
                           [](const auto& station) { return station.second.Count("contact") > 0; });
      },
      kContacts));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
  const std::vector<std::string> lines = vorkaple.LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Starting...");
  EXPECT_TRUE(std::regex_match(
      lines[2], std::regex(R"(Unable to write the journal .*\\journal\\\d{8}-\d{6}\.csv\.)")))
      << lines[2];
  EXPECT_EQ(lines[3], "[STN1] Started...");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("Unable"); }),
            1);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

TEST_F(JournalTest, AStationClosedMidCallsignIsUndeliveredNotAContactAndTheRunGoesOn) {
  ASSERT_TRUE(network.Start(3));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple());
  vorkaple.Click(IDC_START);
  std::string delivered;
  ASSERT_TRUE(network.WaitForRecord(
      [&](const NetworkRecord& record) {
        const auto station = record.find(1);
        if (station == record.end()) return false;
        delivered = station->second.OpenLine();
        return !delivered.empty() && delivered.find(' ') == std::string::npos;
      },
      2 * kContacts));
  ASSERT_TRUE(network.CloseStation(1));
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN1] Target lost..."));

  // The run goes on: another station takes a contact after the loss.
  const int takenBefore = network.Read(2).Count("contact") + network.Read(3).Count("contact");
  ASSERT_TRUE(network.WaitForRecord(
      [&](const NetworkRecord& record) {
        int taken = 0;
        for (const int station : {2, 3}) {
          if (record.contains(station)) taken += record.at(station).Count("contact");
        }
        return taken > takenBefore;
      },
      2 * kContacts));
  EXPECT_TRUE(vorkaple.Enabled(IDC_STOP));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));

  const std::vector<JournalLine> run = RunJournal();
  const auto typed = Typed(run, "STN1");
  ASSERT_FALSE(typed.empty());
  const auto& [what, text] = typed.back();
  EXPECT_EQ(what, "undelivered");
  // "<callsign>;delivered=<what went out>": the station received the start of it.
  const std::size_t key = text.rfind(";delivered=");
  ASSERT_NE(key, std::string::npos) << text;
  const std::string callsign = text.substr(0, key);
  const std::string posted = text.substr(key + std::string(";delivered=").size());
  EXPECT_TRUE(callsign.starts_with(posted)) << text;
  EXPECT_TRUE(posted.starts_with(delivered)) << text << " / received " << delivered;
  // Only whole contacts are journaled as such: as many as station 1 took.
  EXPECT_EQ(std::count_if(typed.begin(), typed.end(),
                          [](const auto& line) { return line.first == "contact"; }),
            network.Read(1).Count("contact"));
}

}  // namespace
}  // namespace e2e
