// Shows Vorkaple at work with nobody at the keyboard: five stand-in stations, five Monkeys at the
// fastest rate for about thirty seconds, then the log pane and what every station took.
#include <cstdio>
#include <string>
#include <thread>

#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace {

constexpr int kStations = 5;
constexpr auto kRunTime = std::chrono::seconds(30);

int Fail(const char* what) {
  std::fprintf(stderr, "vorkaple_demo: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace driver;
  // The three paths and the program's own name make four arguments. A wrong count exits with 2,
  // while a failed step exits with 1 through Fail.
  if (argc != 4) {
    std::fprintf(stderr, "usage: vorkaple_demo VORKAPLE.EXE STATIONSIM.EXE RECORD-FILE\n");
    return 2;
  }
  Stations network(argv[2], argv[3]);
  if (!network.Start(kStations)) return Fail("the stations did not start");
  // Declared after network, so on an early return Vorkaple is destroyed first, while the stations
  // object still exists.
  Vorkaple vorkaple(argv[1]);
  if (!vorkaple.Start()) return Fail("Vorkaple did not open its window");
  if (!vorkaple.Enabled(IDC_START)) return Fail("no callsign database: Start is disabled");

  vorkaple.SetText(IDC_NUMBER, std::to_string(kStations));
  vorkaple.SetText(IDC_TARGET, "STN%d");
  vorkaple.SelectRate(kFastestRate);
  vorkaple.Click(IDC_START);
  std::printf("Monkeys typing for %lld seconds...\n", static_cast<long long>(kRunTime.count()));
  // Without the flush, output sent to a pipe or a file would hold this line back until after the
  // sleep.
  std::fflush(stdout);
  std::this_thread::sleep_for(kRunTime);
  vorkaple.Click(IDC_STOP);
  // The log pane is read only once this line is in it, so the printed log includes the end of the
  // run.
  if (!vorkaple.WaitForLogLine("Stopped.", 20s)) return Fail("the Monkeys did not stop");

  std::printf("\nVorkaple's log pane:\n");
  for (const std::string& line : vorkaple.LogLines()) std::printf("  %s\n", line.c_str());
  vorkaple.CloseBox();
  vorkaple.WaitForExit();

  std::printf("\nWhat the stations took:\n");
  for (const auto& [station, record] : network.Read()) {
    std::printf("  STN%d:", station);
    for (const auto& [kind, text] : record.entries) {
      // Contacts print bare and other kinds with their name: ("contact", "X1") and ("note", "hi")
      // give " X1 note:hi". The joined string is a temporary that lives until printf returns.
      std::printf(" %s", kind == "contact" ? text.c_str() : (kind + ":" + text).c_str());
    }
    std::printf("\n");
  }
  std::fflush(stdout);
  network.Stop();
  return 0;
}
