// The moving part of bench/footprint.sh: opens fifty stand-in stations and Vorkaple with fifty
// Monkeys at "450 Q/h" and both random boxes ticked, leaves the window idle, starts the Monkeys,
// lets them run until the log pane is full and then for the run's time, and stops them. Each phase
// is marked on standard output ("mark <name>") at the moment it begins, so that the script can read
// Vorkaple's CPU time there; the Start hold and the Stop time are measured here and printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/run_control.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/log_batch.h"
#include "ui/resource_ids.h"

namespace {

using namespace driver;
using Clock = std::chrono::steady_clock;

constexpr int kStations = kMaxMonkeys;

int Fail(const char* what) {
  std::fprintf(stderr, "vorkaple_footprint: %s\n", what);
  return 1;
}

void Mark(const char* phase) {
  std::printf("mark %s\n", phase);
  std::fflush(stdout);
}

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// Waits until the button is enabled, meanwhile asking the window for an answer every 20 ms; the
// time until it was enabled and the longest wait for an answer, in seconds.
std::pair<double, double> HoldUntilEnabled(const Vorkaple& vorkaple, int button) {
  const auto start = Clock::now();
  double longestAnswer = 0;
  while (!vorkaple.Enabled(button)) {
    if (Clock::now() - start > 120s) return {-1, -1};
    const auto asked = Clock::now();
    DWORD_PTR result = 0;
    SendMessageTimeoutA(vorkaple.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
    longestAnswer = std::max(longestAnswer, Seconds(Clock::now() - asked));
    std::this_thread::sleep_for(20ms);
  }
  return {Seconds(Clock::now() - start), longestAnswer};
}

// Waits until the log pane has reached the length at which each further line cuts its top, asking
// every 2 s; false after timeout. A pane shorter than at the last asking has been cut, so it was
// full: it stays at that length only until the next update, which a poll can miss.
bool WaitForFullLogPane(const Vorkaple& vorkaple, std::chrono::seconds timeout) {
  const HWND log = vorkaple.Control(IDC_LOG);
  DWORD_PTR limit = 0;
  SendMessageTimeoutA(log, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
  const auto start = Clock::now();
  DWORD_PTR longest = 0;
  for (;;) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutA(log, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length) != 0) {
      if (length + kLogCutChars >= limit || length < longest) return true;
      longest = std::max(longest, length);
    }
    if (Clock::now() - start > timeout) return false;
    std::this_thread::sleep_for(2s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: vorkaple_footprint VORKAPLE.EXE STATIONSIM.EXE MASTER.SCP IDLE-SECONDS "
                 "RUN-SECONDS\n");
    return 2;
  }
  const std::chrono::seconds idle(std::atoi(argv[4]));
  const std::chrono::seconds run(std::atoi(argv[5]));

  DataFolders::Remove();
  DataFolders::CopyDatabase(argv[3]);
  DataFolders::WriteIni(
      IniText().Monkeys(kStations).Rate(kFastestRate).RandomBand(true).RandomMode(true).Text());
  Stations network(argv[2]);
  if (!network.Start(kStations)) return Fail("the stations did not start");
  Vorkaple vorkaple(argv[1]);
  if (!vorkaple.Start()) return Fail("Vorkaple did not open its window");
  if (!vorkaple.Enabled(IDC_START)) return Fail("no callsign database: Start is disabled");
  vorkaple.Settle();

  Mark("idle");
  std::this_thread::sleep_for(idle);
  Mark("start");
  vorkaple.Click(IDC_START);
  const auto [hold, startAnswer] = HoldUntilEnabled(vorkaple, IDC_STOP);
  if (hold < 0) return Fail("Start did not finish");
  Mark("run");
  if (!WaitForFullLogPane(vorkaple, 600s)) return Fail("the log pane did not fill");
  Mark("filled");
  std::this_thread::sleep_for(run);
  Mark("stop");
  vorkaple.Click(IDC_STOP);
  const auto [stop, stopAnswer] = HoldUntilEnabled(vorkaple, IDC_START);
  if (stop < 0) return Fail("Stop did not finish");
  Mark("stopped");
  std::printf("start-hold %.2f\nstart-longest-answer %.2f\nstop-hold %.2f\n", hold, startAnswer,
              stop);
  std::fflush(stdout);

  vorkaple.CloseBox();
  if (!vorkaple.WaitForExit(30s)) return Fail("Vorkaple did not close");
  network.Stop();
  return 0;
}
