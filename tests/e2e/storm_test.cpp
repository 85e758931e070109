// Messages from another program: while five Monkeys run, a storm of messages that the control
// window must ignore or answer harmlessly, posted and sent to the window and to each of its
// controls. The run goes on as if nothing had come.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <set>

#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ"};
constexpr int kStations = 5;
constexpr auto kNextContact = 25s;
constexpr int kStormMessages = 100000;
// The status message earlier versions took; a window of ours must still show nothing for it.
constexpr UINT kStatusMessage = WM_APP;
constexpr UINT kTickTimer = 1000;
constexpr UINT kSendTimeoutMs = 1000;

// Where a string literal of Vorkaple.exe lies in its memory when the image is loaded at its
// preferred base: a status message pointing there would read a well-formed line.
std::optional<LPARAM> AddressOfLiteral(const std::string& exePath, const std::string& literal) {
  const auto image = ReadWholeFile(exePath);
  if (!image || image->size() < 0x40) return std::nullopt;
  const auto read32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    std::copy_n(image->data() + at, 4, reinterpret_cast<char*>(&value));
    return value;
  };
  const std::size_t pe = read32(0x3C);
  const std::size_t sections = pe + 24 + (read32(pe + 20) & 0xFFFF);
  std::uint64_t base = 0;
  std::copy_n(image->data() + pe + 24 + 24, 8, reinterpret_cast<char*>(&base));
  const std::size_t offset = image->find(literal + '\0');
  if (offset == std::string::npos) return std::nullopt;
  for (std::size_t i = 0; i < (read32(pe + 4) >> 16); ++i) {
    const std::size_t header = sections + i * 40;
    const std::uint32_t rva = read32(header + 12);
    const std::uint32_t rawSize = read32(header + 16);
    const std::uint32_t raw = read32(header + 20);
    if (offset >= raw && offset < raw + rawSize) {
      return static_cast<LPARAM>(base + rva + (offset - raw));
    }
  }
  return std::nullopt;
}

// What the storm sent, and how much of it the window took.
struct StormFigures {
  int posted = 0;
  int sent = 0;
  int refused = 0;  // PostMessage failed, or SendMessageTimeout gave up
  bool answering = false;
  double seconds = 0;
};

class Storm {
 public:
  Storm(const Vorkaple& vorkaple, std::vector<LPARAM> validLooking)
      : m_vorkaple(vorkaple), m_validLooking(std::move(validLooking)) {
    m_targets.push_back(vorkaple.Window());
    EnumChildWindows(
        vorkaple.Window(),
        [](HWND child, LPARAM targets) {
          reinterpret_cast<std::vector<HWND>*>(targets)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&m_targets));
    for (HWND control : m_targets) m_ids.insert(GetDlgCtrlID(control) & 0xFFFF);
  }

  StormFigures Run(int messages) {
    StormFigures figures;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < messages; ++i) {
      const auto [window, message, wParam, lParam] = Next();
      if (m_random() % 2 == 0) {
        ++figures.posted;
        if (!PostMessageA(window, message, wParam, lParam)) ++figures.refused;
      } else {
        ++figures.sent;
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                                 &result)) {
          ++figures.refused;
        }
      }
      // Let the posted ones drain now and then, so that the timer keeps its turn; a window that
      // no longer answers ends the storm.
      if (i % 2000 == 1999 && !m_vorkaple.Settle(30s)) break;
    }
    figures.answering = m_vorkaple.Settle(30s);
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return figures;
  }

 private:
  struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  WPARAM Any() { return static_cast<WPARAM>(m_random()); }
  // A key or character of anything but the two Enter keys (they click the focused button),
  // Escape and Ctrl+Break (they close the window): those are the user's.
  WPARAM Key() {
    for (;;) {
      const WPARAM key = m_random() % 256;
      if (key != VK_RETURN && key != VK_EXECUTE && key != VK_ESCAPE && key != VK_CANCEL) {
        return key;
      }
    }
  }
  // A control id that names nothing in the window.
  WPARAM NoSuchId() {
    for (;;) {
      const auto id = static_cast<int>(m_random() % 0xFFFF);
      if (id > IDCANCEL && !m_ids.contains(id) && (id < IDC_NUMBER || id > IDC_SEND)) {
        return static_cast<WPARAM>(id);
      }
    }
  }
  HWND AnyTarget() { return m_targets[m_random() % m_targets.size()]; }

  Message Next() {
    HWND dialog = m_vorkaple.Window();
    switch (m_random() % 7) {
      case 0:
        return {AnyTarget(), WM_APP + static_cast<UINT>(m_random() % 0x4000), Any(),
                static_cast<LPARAM>(Any())};
      case 1:
        return {AnyTarget(), WM_USER + static_cast<UINT>(m_random() % (WM_APP - WM_USER)), Any(),
                static_cast<LPARAM>(Any())};
      case 2: {
        UINT_PTR id = kTickTimer;
        while (id == kTickTimer) id = m_random() % 0x10000;
        // A timer message names a callback in lParam; the system dispatches only callbacks
        // that this process registered, so a foreign one must come to nothing.
        return {dialog, WM_TIMER, id, m_random() % 2 == 0 ? 0 : static_cast<LPARAM>(Any())};
      }
      case 3: {
        const LPARAM pointer = m_random() % 2 == 0
                                   ? static_cast<LPARAM>(Any())
                                   : m_validLooking[m_random() % m_validLooking.size()];
        return {dialog, kStatusMessage, Any(), pointer};
      }
      case 4: return {dialog, WM_CHAR, Key(), 1};
      case 5: return {dialog, WM_KEYDOWN, Key(), 1};
      default:
        return {dialog, WM_COMMAND, MAKEWPARAM(NoSuchId(), m_random() % 0x10000),
                m_random() % 2 == 0 ? 0 : static_cast<LPARAM>(Any())};
    }
  }

  const Vorkaple& m_vorkaple;
  std::vector<LPARAM> m_validLooking;
  std::vector<HWND> m_targets;
  std::set<int> m_ids;  // of the window's controls, the labels' 0xFFFF among them
  std::mt19937_64 m_random{20261217};
};

std::size_t Contacts(const NetworkRecord& record, int station) {
  const auto found = record.find(station);
  return found == record.end() ? 0 : static_cast<std::size_t>(found->second.Count("contact"));
}

class StormTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
    DataFolders::WriteIni(IniText().Monkeys(kStations).Rate(kFastestRate).Text());
    ASSERT_TRUE(network.Start(kStations));
    ASSERT_TRUE(vorkaple.Start());
  }

  // A test may end with a message box up.
  void TearDown() override {
    vorkaple.DismissMessageBox();
    E2eTest::TearDown();
  }
};

TEST_F(StormTest, RunSurvivesAHundredThousandForeignMessages) {
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));

  std::vector<LPARAM> validLooking = {0, 0x10, 0x140000000};
  for (const char* literal : {"Stopped.", "Starting...", "Idling..."}) {
    if (const auto address = AddressOfLiteral(WindowsPath(VORKAPLE_EXE), literal)) {
      validLooking.push_back(*address);
    }
  }
  Storm storm(vorkaple, validLooking);
  const StormFigures figures = storm.Run(kStormMessages);
  std::printf("storm: %d messages (%d posted, %d sent, %d refused) in %.1f s\n",
              figures.posted + figures.sent, figures.posted, figures.sent, figures.refused,
              figures.seconds);

  ASSERT_TRUE(figures.answering);
  ASSERT_TRUE(vorkaple.Process().Running());
  EXPECT_TRUE(vorkaple.Enabled(IDC_STOP));
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
  // Every station takes another whole callsign after the storm.
  const NetworkRecord before = network.Read();
  ASSERT_TRUE(network.WaitForRecord(
      [&](const NetworkRecord& record) {
        for (int station = 1; station <= kStations; ++station) {
          if (Contacts(record, station) <= Contacts(before, station)) return false;
        }
        return true;
      },
      2 * kNextContact));

  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 30s));
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP));
  ASSERT_TRUE(network.WaitForRecord([](const NetworkRecord& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const auto& station) { return station.second.OpenLine().empty(); });
  }));
  int contacts = 0;
  for (const auto& [number, station] : network.Read()) {
    SCOPED_TRACE(number);
    std::string typed;
    for (const auto& [kind, text] : station.entries) {
      EXPECT_EQ(kind, "contact") << text;
      EXPECT_NE(std::find(kCallsigns.begin(), kCallsigns.end(), text), kCallsigns.end()) << text;
      typed += text + " \r";
      ++contacts;
    }
    EXPECT_EQ(station.received, typed);
  }

  // The pane holds the window's own lines and what the Monkeys reported, nothing else.
  const std::regex monkeyLine(
      R"(\[STN[1-5]\] (Started\.\.\.|Idling\.\.\.|Target not found\.\.\.|Target lost\.\.\.|)"
      R"(Typing (K1ABC|DL1XYZ|JA1AA|VK2ZZ|PY1QQ)\.\.\.))");
  const std::vector<std::string> log = vorkaple.LogLines();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "5 callsigns loaded.");
  EXPECT_EQ(log[1], "Starting...");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Stopping..."), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Stopped."), 1);
  EXPECT_EQ(log.back(), "Stopped.");
  for (std::size_t i = 2; i < log.size(); ++i) {
    if (log[i] == "Stopping..." || log[i] == "Stopped.") continue;
    EXPECT_TRUE(std::regex_match(log[i], monkeyLine)) << "line " << i << ": " << log[i];
  }
  std::printf("run: %d stations, %d contacts, %zu log lines\n", kStations, contacts, log.size());
}

// Start clicked by another program's SendMessage: the Monkeys' lines are handed over inside that
// foreign message and still reach the pane.
TEST_F(StormTest, StartSentByAnotherProgramStillLogsEveryMonkey) {
  DWORD_PTR result = 0;
  ASSERT_NE(SendMessageTimeoutA(vorkaple.Window(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                                reinterpret_cast<LPARAM>(vorkaple.Control(IDC_START)), SMTO_NORMAL,
                                10000, &result),
            0);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  EXPECT_EQ(vorkaple.LogLines(),
            (std::vector<std::string>{"5 callsigns loaded.", "Starting...", "[STN1] Started...",
                                      "[STN2] Started...", "[STN3] Started...", "[STN4] Started...",
                                      "[STN5] Started..."}));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
}

}  // namespace
}  // namespace e2e
