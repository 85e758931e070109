// Vorkaple held up from outside: its Wine process is stopped (SIGSTOP) for 2 s a few times while
// five Monkeys run at "450 Q/h" with a fixed seed. No entry is cut off, no station receives two
// characters closer than 100 ms, the journal notes each hold-up with a stall line, every station
// gets the callsigns the seed draws, and each contact starts within a tick of its due time, or
// right after the hold-up it fell due in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/utc_time.h"
#include "data/master_scp.h"
#include "e2e/e2e_test.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "stationsim/record.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_steady_clock.h"
#include "support/fake_window_system.h"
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

const std::vector<std::string> kCallsigns = {"N5XX",   "SM5AJ", "LZ2HQ", "4X4AA",
                                             "CT1BOH", "S50A",  "UA9CDC"};
constexpr int kStations = 5;
constexpr std::uint32_t kSeed = 1717;
constexpr int kHoldUps = 3;
constexpr int kTickMs = 150;
// What Wine and the X server may add to a tick between a pass and the station's record of it.
constexpr std::int64_t kDeliveryMs = 100;

// A contact as the seed draws it: the callsign and when it is due, from the moment of arming.
struct DrawnContact {
  std::string callsign;
  std::int64_t dueMs;
};

// The contacts of each station in the first runMs of a run, from the engine itself under a fake
// clock with exact passes: a seed draws the same sequence however the passes come.
std::vector<std::vector<DrawnContact>> DrawnContacts(std::int64_t runMs) {
  std::string bytes;
  for (const std::string& call : kCallsigns) bytes += call + "\r\n";
  const CallsignList list = ParseCallsigns(bytes);
  FakeMonkeyOwner owner;
  for (std::size_t i = 0; i < list.size(); ++i) owner.drawFrom.emplace_back(list[i]);
  FakeWindowSystem windows;
  FakeSteadyClock clock;
  MonkeyList monkeys;
  for (int station = 1; station <= kStations; ++station) {
    monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(station)));
    windows.Open("TL - Contest [STN" + std::to_string(station) + "]");
  }
  g_nTickMs = kTickMs;
  g_nIntervalMs = 8000;
  SeedRandom(kSeed);
  StartPlan plan;
  plan.count = kStations;
  plan.pattern = "STN%d";
  StartMonkeys(monkeys, plan, clock);
  std::vector<std::vector<DrawnContact>> drawn(kStations);
  for (clock.nowMs = kTickMs; clock.nowMs < runMs; clock.nowMs += kTickMs) {
    std::vector<std::int64_t> due;
    for (const auto& monkey : monkeys) due.push_back(monkey->m_dueMs);
    const std::size_t before = owner.lines.size();
    TickMonkeys(monkeys, clock);
    for (std::size_t i = before; i < owner.lines.size(); ++i) {
      const std::string& line = owner.lines[i];
      const std::size_t typing = line.find("] Typing ");
      if (typing == std::string::npos) continue;
      const int station = std::stoi(line.substr(4, typing - 4));
      const std::string callsign = line.substr(typing + 9, line.size() - typing - 12);
      drawn[station - 1].push_back({callsign, due[station - 1]});
    }
  }
  return drawn;
}

// One contact as a station received it: the callsign and the time of its first character, in
// UTC milliseconds.
struct ReceivedContact {
  std::string callsign;
  std::int64_t startUtcMs;
};

// The UTC time of the record's zero, from its clock line.
std::int64_t RecordStartUtcMs(const std::string& text) {
  for (const auto& line : stationsim::ParseRecordLines(text)) {
    if (line && line->event == stationsim::kClockEvent) return ParseUtcIso(line->rest).value_or(0);
  }
  return 0;
}

// Each station's contacts: its received text split at each Enter, timed by its first character.
std::vector<std::vector<ReceivedContact>> ReceivedContacts(const NetworkRecord& record,
                                                           std::int64_t utcStartMs) {
  std::vector<std::vector<ReceivedContact>> received(kStations);
  for (const auto& [station, s] : record) {
    if (station < 1 || station > kStations) continue;
    std::size_t begin = 0;
    for (std::size_t enter = s.received.find('\r'); enter != std::string::npos;
         enter = s.received.find('\r', begin)) {
      std::string callsign = s.received.substr(begin, enter - begin);
      callsign.erase(callsign.find_last_not_of(' ') + 1);
      received[static_cast<std::size_t>(station - 1)].push_back(
          {callsign, utcStartMs + s.charTimes[begin]});
      begin = enter + 1;
    }
  }
  return received;
}

// Where the test keeps the network's record and the hold-up script's notes: a new Linux folder,
// so that the script can write there too. Tests in other Wine prefixes may run at the same time
// with the same process ids, so the name is one this call could create.
std::string NewFolder() {
  const std::string stem = "/tmp/vorkaple-hold-up-" + std::to_string(GetCurrentProcessId()) + "-";
  for (int n = 0;; ++n) {
    const std::string folder = stem + std::to_string(n);
    if (CreateDirectoryA(WindowsPath(folder).c_str(), nullptr) ||
        GetLastError() != ERROR_ALREADY_EXISTS) {
      return folder;
    }
  }
}

// A hold-up of the process, in UTC milliseconds.
struct HoldUp {
  std::int64_t fromMs;
  std::int64_t toMs;
};

class HoldUpTest : public E2eTest {
 protected:
  HoldUpTest() : HoldUpTest(NewFolder()) {}
  explicit HoldUpTest(std::string folder)
      : E2eTest(WindowsPath(folder + "/stations.rec")), m_folder(std::move(folder)) {}

  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
    DataFolders::WriteIni(
        IniText().Monkeys(kStations).Rate(kFastestRate).Seed(std::to_string(kSeed)).Text());
  }

  void TearDown() override {
    E2eTest::TearDown();
    for (const char* name : {"\\holds", "\\done", "\\stations.rec"}) {
      DeleteFileA((WindowsPath(m_folder) + name).c_str());
    }
    RemoveDirectoryA(WindowsPath(m_folder).c_str());
  }

  // Starts a Linux shell that stops Vorkaple's Wine process, the one of this Wine prefix (tests in
  // other prefixes may run theirs), kHoldUps times for 2 s, 6 s apart, writing the time before
  // each stop and after each continue to "holds" and then "done". Wine runs a Linux program for
  // CreateProcess, without a handle to wait on.
  bool StartHoldingUp() {
    const std::string program = WindowsPath(VORKAPLE_EXE);
    // No double quotes inside: the command line reaches the shell through Windows' quoting.
    const std::string script = "cd " + m_folder +
                               " || exit 1; pid=; for p in $(pgrep -f Vorkaple.exe); do "
                               "[ $p = $$ ] && continue; "
                               "tr '\\0' '\\n' </proc/$p/environ | "
                               "grep -qxF WINEPREFIX=$WINEPREFIX || continue; "
                               "case $(tr '\\0' ' ' </proc/$p/cmdline) in *'" +
                               program + "'*) pid=$p;; esac; done; " +
                               "test ${#pid} -gt 0 || { echo none >done; exit 1; }; "
                               "for i in $(seq " +
                               std::to_string(kHoldUps) +
                               "); do sleep 6; date +%s%3N >>holds; kill -STOP $pid; sleep 2; "
                               "kill -CONT $pid; date +%s%3N >>holds; done; echo ok >done";
    std::string commandLine = "/bin/sh -c \"" + script + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
      return false;
    }
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    return true;
  }

  std::string ReadFolderFile(const char* name) const {
    return ReadWholeFile(WindowsPath(m_folder) + name).value_or("");
  }

  std::vector<HoldUp> HoldUps() const {
    std::istringstream in(ReadFolderFile("\\holds"));
    std::vector<HoldUp> holds;
    HoldUp hold{};
    while (in >> hold.fromMs >> hold.toMs) holds.push_back(hold);
    return holds;
  }

  std::string m_folder;
};

TEST_F(HoldUpTest, TheRunKeepsItsPaceAndNotesEachHoldUp) {
  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(WaitUntil([&] { return vorkaple.Enabled(IDC_STOP); }));
  ASSERT_TRUE(StartHoldingUp());
  ASSERT_TRUE(WaitUntil([&] { return !ReadFolderFile("\\done").empty(); }, 60s));
  ASSERT_EQ(ReadFolderFile("\\done"), "ok\n") << "Vorkaple's Linux process was not found";
  std::this_thread::sleep_for(2s);
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(WaitUntil([&] { return vorkaple.Enabled(IDC_START); }, 30s));
  vorkaple.CloseBox();
  ASSERT_TRUE(vorkaple.WaitForExit(30s));
  network.Stop();

  const std::vector<HoldUp> holds = HoldUps();
  ASSERT_EQ(holds.size(), static_cast<std::size_t>(kHoldUps));

  // Whole entries only, and never two characters of a station in a burst.
  const NetworkRecord record = network.Read();
  for (int station = 1; station <= kStations; ++station) {
    SCOPED_TRACE("station " + std::to_string(station));
    ASSERT_TRUE(record.contains(station));
    const StationRecord& s = record.at(station);
    EXPECT_EQ(s.Count("cutoff"), 0);
    EXPECT_EQ(s.OpenLine(), "");
    for (std::size_t i = 1; i < s.charTimes.size(); ++i) {
      EXPECT_GE(s.charTimes[i] - s.charTimes[i - 1], 100) << "character " << i;
    }
  }

  // The journal notes every hold-up.
  std::vector<JournalLine> journal;
  for (const std::string& path : DataFolders::JournalPaths()) {
    if (const auto lines = JournalLines(path); lines && !lines->empty()) journal = *lines;
  }
  ASSERT_FALSE(journal.empty());
  ASSERT_EQ(journal.front().what, "start");
  const std::int64_t armedUtcMs = ParseUtcIso(journal.front().time).value_or(0);
  for (const HoldUp& hold : holds) {
    const bool noted = std::any_of(journal.begin(), journal.end(), [&](const JournalLine& e) {
      const std::int64_t at = ParseUtcIso(e.time).value_or(0);
      return e.what == "stall" && std::stoll(e.text) > 1000 && at >= hold.fromMs &&
             at <= hold.toMs + 1000;
    });
    EXPECT_TRUE(noted) << "hold-up from " << hold.fromMs;
  }

  // Every station got the callsigns the seed draws, each within a tick of its due time, or right
  // after the hold-up it fell due in.
  const std::string recordText =
      ReadWholeFile(WindowsPath(m_folder + "/stations.rec")).value_or("");
  const auto received = ReceivedContacts(record, RecordStartUtcMs(recordText));
  const auto drawn = DrawnContacts(120000);
  int contacts = 0;
  for (int s = 0; s < kStations; ++s) {
    SCOPED_TRACE("station " + std::to_string(s + 1));
    ASSERT_LE(received[s].size(), drawn[s].size());
    for (std::size_t k = 0; k < received[s].size(); ++k) {
      ++contacts;
      EXPECT_EQ(received[s][k].callsign, drawn[s][k].callsign) << "contact " << k;
      std::int64_t readyMs = armedUtcMs + drawn[s][k].dueMs;
      const std::int64_t startMs = received[s][k].startUtcMs;
      for (const HoldUp& hold : holds) {
        // Due in the hold-up, or so shortly before it that its pass had not come yet. The stop
        // lands a moment after its time is written (longer on a loaded machine), so a contact
        // that started before the hold-up ended began before the stop and keeps its due time.
        if (readyMs >= hold.fromMs - kTickMs - kDeliveryMs && readyMs <= hold.toMs &&
            startMs >= hold.toMs - kDeliveryMs) {
          readyMs = std::max(readyMs, hold.toMs);
        }
      }
      const std::int64_t lateMs = startMs - readyMs;
      EXPECT_GE(lateMs, -kDeliveryMs) << "contact " << k;
      EXPECT_LE(lateMs, kTickMs + kDeliveryMs) << "contact " << k;
    }
  }
  EXPECT_GE(contacts, kStations * 2);
}

}  // namespace
}  // namespace e2e
