// The log pane under full load, and the window during a long Start: fifty Monkeys against fifty
// stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_test.h"
#include "support/reference_log_pane.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

constexpr int kStations = 50;
// Long station names make long status lines, so that the pane fills and is cut many times a
// minute.
const std::string kPattern = "A-STATION-WITH-A-NAME-LONG-ENOUGH-TO-FILL-THE-LOG-PANE-SOON-%02d";

std::string Tag(int station) {
  std::string tag(80, '\0');
  tag.resize(static_cast<std::size_t>(
      std::snprintf(tag.data(), tag.size(), ("[" + kPattern + "]").c_str(), station)));
  return tag;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Everything the pane has shown, pieced together from snapshots taken often enough that no text
// comes and goes between two of them. Each snapshot must be the tail of what went before plus
// new text: the pane only ever loses text at its top and gains it at its end.
class PaneHistory {
 public:
  // False when the snapshot cannot be placed after what was seen.
  bool Add(const std::string& pane) {
    for (std::size_t start = m_paneStart; start <= m_text.size(); ++start) {
      const std::size_t overlap = std::min(m_text.size() - start, pane.size());
      if (m_text.compare(start, overlap, pane, 0, overlap) == 0) {
        m_text.replace(start, std::string::npos, pane);
        m_paneStart = start;
        return true;
      }
    }
    return false;
  }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  std::size_t m_paneStart = 0;
};

class LogPaneTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::CopyDatabase(MASTER_SCP_FIXTURE);
  }
};

TEST_F(LogPaneTest, FiftyMonkeysForAMinuteShowEveryStatusLineWithTheCutAsOneByOne) {
  DataFolders::WriteIni(IniText().Monkeys(50).Rate(kFastestRate).Target(kPattern).Text());
  ASSERT_TRUE(network.Start(kStations, "--pattern " + kPattern));
  ASSERT_TRUE(vorkaple.Start());
  PaneHistory history;
  const auto snapshot = [&] {
    const std::string pane = vorkaple.Text(IDC_LOG);
    return !pane.empty() && history.Add(pane);
  };
  ASSERT_TRUE(WaitUntil(snapshot));
  vorkaple.Click(IDC_START);
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < end) {
    ASSERT_TRUE(snapshot());
    std::this_thread::sleep_for(100ms);
  }
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(WaitUntil([&] { return vorkaple.Enabled(IDC_START); }, 30s));
  const std::string pane = vorkaple.Text(IDC_LOG);
  ASSERT_FALSE(pane.empty());
  ASSERT_TRUE(history.Add(pane));
  ASSERT_TRUE(WaitUntil([&] {
    const NetworkRecord record = network.Read();
    return std::all_of(record.begin(), record.end(),
                       [](const auto& station) { return station.second.OpenLine().empty(); });
  }));

  // Every line reported: the window's own, and each station's as what it received implies.
  const std::vector<std::string> lines = SplitLines(history.Text());
  std::vector<std::string> own;
  std::map<std::string, std::vector<std::string>> byTag;
  for (const std::string& line : lines) {
    const std::size_t tagEnd = line.find("] ");
    if (line.starts_with("[") && tagEnd != std::string::npos) {
      byTag[line.substr(0, tagEnd + 1)].push_back(line.substr(tagEnd + 2));
    } else {
      own.push_back(line);
    }
  }
  ASSERT_EQ(own.size(), 4u);
  EXPECT_TRUE(own[0].ends_with(" callsigns loaded.")) << own[0];
  EXPECT_EQ(lines[1], "Starting...");
  EXPECT_EQ(own[2], "Stopping...");
  EXPECT_EQ(lines.back(), "Stopped.");
  EXPECT_EQ(byTag.size(), static_cast<std::size_t>(kStations));
  const NetworkRecord record = network.Read();
  for (int station = 1; station <= kStations; ++station) {
    SCOPED_TRACE(station);
    std::vector<std::string> reported = {"Started..."};
    if (record.contains(station)) {
      for (const auto& [kind, text] : record.at(station).entries) {
        EXPECT_EQ(kind, "contact");
        reported.push_back("Typing " + text + "...");
        reported.push_back("Idling...");
      }
    }
    EXPECT_EQ(byTag[Tag(station)], reported);
  }

  // The pane holds what adding those lines one by one leaves, its newest line in view.
  const HWND log = vorkaple.Control(IDC_LOG);
  DWORD_PTR limit = 0;
  ASSERT_TRUE(SendMessageTimeoutA(log, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit));
  std::string expected;
  for (const std::string& line : lines) {
    AppendLineToPane(expected, line, static_cast<int>(limit));
  }
  EXPECT_EQ(pane, expected);
  EXPECT_GT(history.Text().size(), pane.size() + 10 * 1000) << "the pane was cut too seldom";
  DWORD_PTR position = 0;
  ASSERT_TRUE(
      SendMessageTimeoutA(log, EM_POSFROMCHAR, pane.size() - 1, 0, SMTO_NORMAL, 5000, &position));
  RECT client;
  GetClientRect(log, &client);
  const int y = static_cast<short>(HIWORD(position));
  EXPECT_GE(y, 0);
  EXPECT_LT(y, client.bottom);
}

TEST_F(LogPaneTest, CloseRequestSentDuringAFiftyMonkeyStartActsOnceStartHasFinished) {
  DataFolders::WriteIni(IniText().Monkeys(50).RandomBand(true).RandomMode(true).Text());
  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  // Start types a band and a mode into each logger with 100 ms after each: about 10 s. Meanwhile
  // the window answers, shows the lines reported so far, and paints what was made invalid.
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  const HWND window = vorkaple.Window();
  ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE));
  EXPECT_TRUE(WaitUntil([&] { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }, 3s));
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, &result));
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP)) << "Start should still be running";

  ASSERT_EQ(vorkaple.Process().WaitForExit(30s), 0u);
  const NetworkRecord record = network.Read();
  for (int station = 1; station <= kStations; ++station) {
    SCOPED_TRACE(station);
    ASSERT_TRUE(record.contains(station));
    const auto& entries = record.at(station).entries;
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "band");
    EXPECT_EQ(entries[1].first, "mode");
  }
}

}  // namespace
}  // namespace e2e
