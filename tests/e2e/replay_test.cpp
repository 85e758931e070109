// A replay from outside: Vorkaple types a small Cabrillo log back at twenty times its pace into a
// network of two stations, one a band, and ends by itself; the journal names the log, and
// vorkaple-reconcile --all finds every replayed contact with its band, mode and exchange.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/sha256.h"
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

// Three minutes on 20 m and 40 m: at x20 nine seconds. 40 m is the lower band, so STN1's.
const std::string kLog =
    "START-OF-LOG: 3.0\r\n"
    "CONTEST: CQ-WW-CW\r\n"
    "CALLSIGN: K1LZ\r\n"
    "QSO: 14025 CW 2010-11-27 1300 K1LZ 599 05 DL1XYZ 599 14\r\n"
    "QSO:  7025 CW 2010-11-27 1300 K1LZ 599 05 JA1AA 599 25\r\n"
    "QSO: 14026 CW 2010-11-27 1300 K1LZ 599 05 G4ABC 599 14\r\n"
    "QSO: 14027 CW 2010-11-27 1301 K1LZ 599 05 VK2ZZ 599 30\r\n"
    "QSO:  7026 CW 2010-11-27 1302 K1LZ 599 05 PY1QQ 599 11\r\n"
    "QSO: 14028 CW 2010-11-27 1302 K1LZ 599 05 OH2BH 599 15\r\n"
    "END-OF-LOG:\r\n";
constexpr int kStations = 2;

class ReplayTest : public E2eTest {
 protected:
  ScratchFolder scratch;
};

TEST_F(ReplayTest, ALogIsTypedBackOnItsBandsAndTheRunEndsByItself) {
  scratch.Write("cqww.log", kLog);
  ASSERT_TRUE(network.Start(kStations, "--adif " + QuotedWindowsPath(scratch.PathOf("logs"))));
  ASSERT_TRUE(vorkaple.Start("--replay " + QuotedWindowsPath(scratch.PathOf("cqww.log")) +
                             " --speed 20 --start --exit"));
  EXPECT_EQ(vorkaple.Process().WaitForExit(90s), std::optional<DWORD>(0));
  // The last contact reaches the other station after the sync delay.
  std::this_thread::sleep_for(2s);
  network.Stop();

  const std::vector<std::string> paths = DataFolders::JournalPaths();
  ASSERT_EQ(paths.size(), 1u);
  const std::vector<JournalLine> journal =
      JournalLines(paths.front()).value_or(std::vector<JournalLine>{});
  ASSERT_FALSE(journal.empty());
  const std::string named = "replay=cqww.log|" + std::to_string(kLog.size()) + "|" +
                            Sha256Hex(kLog) + ";speed=20;from=2010-11-27 13:00";
  EXPECT_NE(journal.front().text.find(named), std::string::npos) << journal.front().text;
  EXPECT_EQ(journal.back().what, "stop");
  EXPECT_EQ(journal.back().text, "replay");
  std::map<std::string, std::vector<std::string>> typed;  // by station, its lines in order
  for (const JournalLine& line : journal) {
    if (line.what == "band" || line.what == "mode" || line.what == "exchange") {
      typed[line.station].push_back(line.what + " " + line.text);
    }
  }
  EXPECT_EQ(typed["STN1"], (std::vector<std::string>{"band 40", "mode CW", "exchange JA1AA 599 25",
                                                     "exchange PY1QQ 599 11"}));
  EXPECT_EQ(typed["STN2"],
            (std::vector<std::string>{"band 20", "mode CW", "exchange DL1XYZ 599 14",
                                      "exchange G4ABC 599 14", "exchange VK2ZZ 599 30",
                                      "exchange OH2BH 599 15"}));

  const auto reconciled =
      ReconcileStationLogs(RECONCILE_EXE, paths.front(), scratch.PathOf("logs"), kStations);
  ASSERT_TRUE(reconciled);
  EXPECT_EQ(reconciled->exitCode, 0u) << reconciled->output;
}

}  // namespace
}  // namespace e2e
