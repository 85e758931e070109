// The moving part of bench/pacing.sh: opens stand-in stations and Vorkaple with as many Monkeys at
// "450 Q/h" and a fixed seed, starts the Monkeys, lets them run, and stops them. "mark run" is
// printed when Start has finished and "mark stop" just before Stop is clicked, so that the script
// can hold the process up in between; the run's length in seconds follows ("run-seconds").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"

namespace {

using namespace driver;
using Clock = std::chrono::steady_clock;

int Fail(const char* what) {
  std::fprintf(stderr, "vorkaple_pacing: %s\n", what);
  return 1;
}

void Mark(const char* phase) {
  std::printf("mark %s\n", phase);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: vorkaple_pacing VORKAPLE.EXE STATIONSIM.EXE MASTER.SCP MONKEYS SECONDS "
                 "RECORD SEED\n");
    return 2;
  }
  const int monkeys = std::atoi(argv[4]);
  const std::chrono::seconds run(std::atoi(argv[5]));

  DataFolders::Remove();
  DataFolders::CopyDatabase(argv[3]);
  DataFolders::WriteIni(IniText().Monkeys(monkeys).Rate(kFastestRate).Seed(argv[7]).Text());
  Stations network(argv[2], WindowsPath(argv[6]));
  if (!network.Start(monkeys)) return Fail("the stations did not start");
  Vorkaple vorkaple(argv[1]);
  if (!vorkaple.Start()) return Fail("Vorkaple did not open its window");
  if (!vorkaple.Enabled(IDC_START)) return Fail("no callsign database: Start is disabled");
  vorkaple.Settle();

  vorkaple.Click(IDC_START);
  if (!WaitUntil([&] { return vorkaple.Enabled(IDC_STOP); }, 60s)) {
    return Fail("Start did not finish");
  }
  const auto started = Clock::now();
  Mark("run");
  std::this_thread::sleep_for(run);
  Mark("stop");
  vorkaple.Click(IDC_STOP);
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (!WaitUntil([&] { return vorkaple.Enabled(IDC_START); }, 60s)) {
    return Fail("Stop did not finish");
  }
  std::printf("run-seconds %.3f\n", seconds);
  std::fflush(stdout);

  vorkaple.CloseBox();
  if (!vorkaple.WaitForExit(30s)) return Fail("Vorkaple did not close");
  network.Stop();
  return 0;
}
