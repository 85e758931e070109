// The whole chain: Vorkaple with a fixed seed types into two stand-in networks, one logging every
// contact and one dropping every third; vorkaple-reconcile over the run's journal and the
// stations' ADIF logs finds nothing missing in the first and exactly the dropped contacts in the
// second.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include "e2e/e2e_test.h"
#include "support/scratch_folder.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/journal_lines.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ",
                                             "G4ABC", "F5XYZ",  "OH2BH", "W1AW",  "ZL1AA"};
constexpr int kDropEvery = 3;
constexpr auto kRun = 90s;  // for three contacts at each of four stations at "450 Q/h"

// The one journal whose first line is a start line.
std::string RunJournalPath() {
  for (const std::string& path : DataFolders::JournalPaths()) {
    const auto entries = JournalLines(path);
    if (entries && !entries->empty() && entries->front().what == "start") return path;
  }
  return {};
}

int Taken(const NetworkRecord& record, int station) {
  const auto found = record.find(station);
  return found == record.end() ? 0
                               : found->second.Count("contact") + found->second.Count("dropped");
}

class ReconcileChainTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
  }

  void TearDown() override {
    E2eTest::TearDown();
    keeping.Stop();
    dropping.Stop();
  }

  ScratchFolder scratch;
  Stations keeping{STATIONSIM_EXE};
  Stations dropping{STATIONSIM_EXE};
};

TEST_F(ReconcileChainTest, FindsNothingMissingThenExactlyTheDroppedContacts) {
  ASSERT_TRUE(keeping.Start(2, "--nosync --adif " + QuotedWindowsPath(scratch.PathOf("keeping"))));
  ASSERT_TRUE(dropping.Start(2, "--nosync --first 3 --drop-every " + std::to_string(kDropEvery) +
                                    " --adif " + QuotedWindowsPath(scratch.PathOf("dropping"))));
  DataFolders::WriteIni(IniText().Monkeys(4).Rate(kFastestRate).Seed("20261217").Text());
  ASSERT_TRUE(vorkaple.Start());
  vorkaple.Click(IDC_START);
  // Every station takes at least a third contact, so the dropping ones have dropped one each.
  const auto enough = [](int first) {
    return [first](const NetworkRecord& record) {
      return Taken(record, first) >= kDropEvery && Taken(record, first + 1) >= kDropEvery;
    };
  };
  ASSERT_TRUE(keeping.WaitForRecord(enough(1), kRun));
  ASSERT_TRUE(dropping.WaitForRecord(enough(3), kRun));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 30s));
  vorkaple.CloseBox();
  ASSERT_TRUE(vorkaple.WaitForExit(30s));
  const NetworkRecord dropped = dropping.Read();
  keeping.Stop();
  dropping.Stop();

  const std::string journal = RunJournalPath();
  ASSERT_FALSE(journal.empty());
  // vorkaple-reconcile --own over the journal and the ADIF logs of two stations; the report is
  // printed for the record of the run.
  const auto reconcile = [&](int first, const std::string& folder) {
    std::string arguments = "--own --journal " + QuotedWindowsPath(journal);
    for (const int number : {first, first + 1}) {
      const std::string name = "STN" + std::to_string(number);
      arguments +=
          " " + name + "=" + QuotedWindowsPath(scratch.PathOf(folder + "/" + name + ".adi"));
    }
    const auto run = RunConsoleProgram(RECONCILE_EXE, arguments);
    std::cout << (run ? run->output : "vorkaple-reconcile did not run\n");
    return run;
  };
  const auto kept = reconcile(1, "keeping");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->exitCode, 0u) << kept->output;
  EXPECT_NE(kept->output.find("Nothing is missing, garbled, misfiled or doubled."),
            std::string::npos);

  const auto lost = reconcile(3, "dropping");
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->exitCode, 1u) << lost->output;
  // The missing list holds exactly the dropped callsigns, one line each.
  std::multiset<std::string> expected;
  for (const auto& [number, station] : dropped) {
    for (const auto& [kind, text] : station.entries) {
      if (kind == "dropped") expected.insert("STN" + std::to_string(number) + " " + text);
    }
  }
  std::multiset<std::string> listed;
  const std::size_t list = lost->output.find("Missing (");
  ASSERT_NE(list, std::string::npos) << lost->output;
  std::istringstream lines(lost->output.substr(list));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.starts_with("  ")) {
    std::istringstream fields(line);
    std::string time, station, call;
    fields >> time >> station >> call;
    listed.insert(station + " " + call);
  }
  EXPECT_EQ(listed, expected) << lost->output;
  EXPECT_GE(expected.size(), 2u);
  EXPECT_EQ(lost->output.find("Garbled ("), std::string::npos) << lost->output;
}

}  // namespace
}  // namespace e2e
