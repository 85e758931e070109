// A long run at full load: fifty Monkeys at the fastest rate with the real callsign database
// against fifty stations, for a minute, then Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <thread>

#include "data/callsign_file.h"
#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

// Also the number of Monkeys. The log line awaited after Start spells out the last station as
// "[STN50]", so it has to change together with this value.
constexpr int kStations = 50;
constexpr auto kRunTime = 60s;
// A floor for each station by itself, so one starved station fails the test however high the total
// is.
constexpr int kLeastContacts = 4;

using SoakTest = E2eTest;

TEST_F(SoakTest, FiftyMonkeysTypeOnlyWholeCallsignsForAMinute) {
  DataFolders::CopyDatabase(MASTER_SCP_FIXTURE);
  DataFolders::WriteIni(IniText().Monkeys(kStations).Rate(kFastestRate).Text());
  const CallsignList list = LoadCallsigns(DataFolders::Root() + "databases\\");
  std::set<std::string, std::less<>> callsigns;
  for (std::size_t i = 0; i < list.size(); ++i) callsigns.emplace(list[i]);
  // The set drops duplicates, so this counts distinct callsigns. A failed or partial load ends the
  // test here, before any window opens.
  ASSERT_GT(callsigns.size(), 80000u);

  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  vorkaple.Click(IDC_START);
  // The minute is counted from the last station's start, so the full load lasts for all of it.
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN50] Started...", 30s));
  const auto started = std::chrono::steady_clock::now();
  // The run itself: nothing to wait for but the time.
  std::this_thread::sleep_for(kRunTime);
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 30s));
  // Includes the drain after Stop, so the report can show more than 60 s; fractions are cut off.
  const auto ran =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  // The Monkeys that were typing at Stop report the end of their callsign while it drains.
  const std::vector<std::string> log = vorkaple.LogLines();
  // Counting from this line leaves out callsigns finished earlier in the run. Without the line the
  // range is empty and the count is 0, which is only printed.
  const auto stopping = std::find(log.begin(), log.end(), "Stopping...");
  const auto finishedAtStop = std::count_if(
      stopping, log.end(), [](const std::string& line) { return line.ends_with(" Idling..."); });
  // A station without a record counts as not ready, so the lookups with at() below find all fifty.
  ASSERT_TRUE(network.WaitForRecord([](const NetworkRecord& record) {
    for (int station = 1; station <= kStations; ++station) {
      const auto found = record.find(station);
      if (found == record.end() || !found->second.OpenLine().empty()) return false;
    }
    return true;
  }));

  const NetworkRecord record = network.Read();
  int contacts = 0;
  std::size_t characters = 0;
  int cutoffs = 0;
  std::printf("station contacts chars cutoffs\n");
  for (int station = 1; station <= kStations; ++station) {
    SCOPED_TRACE(station);
    const StationRecord& s = record.at(station);
    std::string typed;
    for (const auto& [kind, text] : s.entries) {
      EXPECT_EQ(kind, "contact") << text;
      EXPECT_TRUE(callsigns.contains(text)) << text;
      typed += text + " \r";
    }
    // Contacts K1ABC and DL1XYZ must have come in as "K1ABC \rDL1XYZ \r", so a lost, doubled or
    // stray character shows up here.
    EXPECT_EQ(s.received, typed);
    EXPECT_GE(s.Count("contact"), kLeastContacts);
    std::printf("%7d %8d %5zu %7d\n", station, s.Count("contact"), s.received.size(),
                s.Count("cutoff"));
    contacts += s.Count("contact");
    characters += s.received.size();
    cutoffs += s.Count("cutoff");
  }
  std::printf(
      "total: %d stations, %lld s, %d contacts, %zu chars, %d cutoffs, %d finished at Stop\n",
      kStations, static_cast<long long>(ran.count()), contacts, characters, cutoffs,
      static_cast<int>(finishedAtStop));

  vorkaple.CloseBox();
  EXPECT_TRUE(vorkaple.WaitForExit(30s));
  network.Stop();
}

}  // namespace
}  // namespace e2e
