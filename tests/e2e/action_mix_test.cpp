// The action mix from outside: an unattended run with every kind of action into a synchronised
// network, its journal, the Backspaces the stations received, and vorkaple-reconcile over the
// journal and the stations' ADIF logs, with a network that logs contacts on the right band and one
// that misfiles some.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/utc_time.h"
#include "e2e/e2e_test.h"
#include "support/scratch_folder.h"
#include "tools/driver/files.h"
#include "tools/driver/journal_lines.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ",
                                             "G4ABC", "F5XYZ",  "OH2BH", "W1AW",  "ZL1AA"};
const std::string kMix = "contact:40,corrected:20,abandoned:10,dupe:10,band:10,mode:10";
constexpr int kStations = 3;
// At "450 Q/h" a Monkey acts every 5 to 11 s; with this seed the three of them act in every kind
// within the minute. Random bands at Start put the journal's band lines first, so that reconcile
// knows each station's band throughout and the stations' bands differ.
const std::string kArguments =
    "--mix " + kMix +
    " --seed 29 --monkeys 3 --random-band --random-mode --rate 450 --start --stop-after 60s --exit";
constexpr auto kRun = 60s + 60s;  // the run, then starting, stopping and closing

std::vector<JournalLine> TheRunJournal(std::string& path) {
  const std::vector<std::string> paths = DataFolders::JournalPaths();
  if (paths.size() != 1) return {};
  path = paths.front();
  return JournalLines(path).value_or(std::vector<JournalLine>{});
}

// The counts of vorkaple-reconcile's table, one row of "typed found missing garbled misfiled
// doubled extra unread" for each log.
std::vector<std::vector<long long>> ReportRows(const std::string& report) {
  std::vector<std::vector<long long>> rows;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line) && line.find("misfiled") == std::string::npos) {
  }
  while (std::getline(lines, line) && !line.empty() && line != "\r") {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.size() < 8) break;
    std::vector<long long> row;
    for (std::size_t i = words.size() - 8; i < words.size(); ++i)
      row.push_back(std::stoll(words[i]));
    rows.push_back(row);
  }
  return rows;
}

enum Column { kTyped, kFound, kMissing, kGarbled, kMisfiled, kDoubled };

class ActionMixTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
  }

  // Runs Vorkaple with the mix into a network of three stations writing their ADIF logs to the
  // folder, until it closes itself.
  void Run(const std::string& folder, const std::string& stationArguments = "") {
    ASSERT_TRUE(network.Start(
        kStations, stationArguments + " --adif " + QuotedWindowsPath(scratch.PathOf(folder))));
    ASSERT_TRUE(vorkaple.Start(kArguments));
    ASSERT_TRUE(vorkaple.WaitForExit(kRun));
    // The last contact reaches the other stations after the sync delay, 200 ms by default; the
    // stations write their ADIF logs as they end.
    std::this_thread::sleep_for(2s);
  }

  std::optional<ConsoleRun> Reconcile(const std::string& journal, const std::string& folder) {
    return ReconcileStationLogs(RECONCILE_EXE, journal, scratch.PathOf(folder), kStations);
  }

  ScratchFolder scratch;
};

TEST_F(ActionMixTest, EveryKindIsTypedJournalledAndLoggedComplete) {
  Run("synced");
  const NetworkRecord record = network.Read();
  network.Stop();
  std::string path;
  const std::vector<JournalLine> journal = TheRunJournal(path);
  ASSERT_FALSE(journal.empty());

  ASSERT_EQ(journal.front().what, "start");
  EXPECT_NE(journal.front().text.find(";seed=29;mix=" + kMix + ";args="), std::string::npos)
      << journal.front().text;

  // Each station's lines, and the Backspaces its notes account for: a slip's from the wrong
  // character to the end of the entry as it stood, an abandoned entry's every character.
  std::map<std::string, int> kinds;
  std::map<std::string, int> backspaces;
  std::map<std::string, std::vector<std::string>> contacts;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    const JournalLine& line = journal[i];
    ++kinds[line.what];
    const JournalLine* next = i + 1 < journal.size() ? &journal[i + 1] : nullptr;
    if (line.what == "contact") contacts[line.station].push_back(line.text);
    if (line.what == "corrected") {
      const std::size_t semicolon = line.text.find(";slip=");
      ASSERT_NE(semicolon, std::string::npos) << line.text;
      const std::string call = line.text.substr(0, semicolon);
      const std::string slip = line.text.substr(semicolon + 6);
      const auto wrong = std::ranges::mismatch(slip, call).in1 - slip.begin();
      EXPECT_LT(wrong, static_cast<long>(slip.size())) << line.text;
      EXPECT_LE(static_cast<long>(slip.size()), wrong + 4) << line.text;
      EXPECT_EQ(slip.substr(static_cast<std::size_t>(wrong) + 1),
                call.substr(static_cast<std::size_t>(wrong) + 1, slip.size() - wrong - 1))
          << line.text;
      backspaces[line.station] += static_cast<int>(slip.size()) - static_cast<int>(wrong);
    }
    if (line.what == "corrected" || line.what == "dupe") {
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->what, "contact") << line.text;
      EXPECT_EQ(next->station, line.station);
      // Written as the Enter is posted; each line reads the clock of its own.
      const std::int64_t after =
          ParseUtcIso(next->time).value_or(0) - ParseUtcIso(line.time).value_or(0);
      EXPECT_TRUE(after >= 0 && after <= 100) << line.time << " " << next->time;
      EXPECT_EQ(next->text, line.text.substr(0, line.text.find(';')));
    }
    if (line.what == "dupe") {
      const auto& before = contacts[line.station];
      EXPECT_NE(std::ranges::find(before, line.text), before.end()) << line.text;
    }
    if (line.what == "abandoned") {
      EXPECT_GE(line.text.size(), 2u);
      EXPECT_TRUE(std::ranges::any_of(kCallsigns, [&](const std::string& call) {
        return call.size() > line.text.size() && call.starts_with(line.text);
      })) << line.text;
      backspaces[line.station] += static_cast<int>(line.text.size());
    }
  }
  for (const char* kind : {"contact", "corrected", "dupe", "abandoned", "band", "mode"}) {
    EXPECT_GT(kinds[kind], 0) << kind;
  }
  // Start writes one band and one mode line a station, a band or mode action another.
  EXPECT_GT(kinds["band"], kStations);
  EXPECT_GT(kinds["mode"], kStations);
  EXPECT_EQ(kinds["undelivered"], 0);

  // Every Backspace the stations received, and no other.
  int received = 0;
  for (const auto& [number, station] : record) {
    const std::string name = "STN" + std::to_string(number);
    const int count = static_cast<int>(std::ranges::count(station.received, '\b'));
    EXPECT_EQ(count, backspaces[name]) << name;
    received += count;
  }
  EXPECT_GT(received, 0);

  const auto reconciled = Reconcile(path, "synced");
  ASSERT_TRUE(reconciled);
  EXPECT_EQ(reconciled->exitCode, 0u) << reconciled->output;
  const auto rows = ReportRows(reconciled->output);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStations)) << reconciled->output;
  for (const auto& row : rows) {
    EXPECT_GT(row[kTyped], 0);
    EXPECT_EQ(row[kFound], row[kTyped]);
    EXPECT_EQ(row[kMissing] + row[kGarbled] + row[kMisfiled] + row[kDoubled], 0);
  }
}

TEST_F(ActionMixTest, ReconcileFindsTheContactsANetworkMisfiles) {
  Run("misfiling", "--misfile-every 5");
  network.Stop();
  std::string path;
  ASSERT_FALSE(TheRunJournal(path).empty());
  const auto reconciled = Reconcile(path, "misfiling");
  ASSERT_TRUE(reconciled);
  EXPECT_EQ(reconciled->exitCode, 1u) << reconciled->output;
  const auto rows = ReportRows(reconciled->output);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStations)) << reconciled->output;
  long long misfiled = 0;
  for (const auto& row : rows) {
    EXPECT_EQ(row[kMissing] + row[kGarbled], 0);
    misfiled += row[kMisfiled];
  }
  EXPECT_GT(misfiled, 0) << reconciled->output;
  EXPECT_NE(reconciled->output.find("Misfiled ("), std::string::npos);
}

}  // namespace
}  // namespace e2e
