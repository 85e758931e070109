// The moving part of bench/check_window.sh: writes an hour of fifty stations at "450 Q/h" (the
// journal, and a log per station holding every contact typed anywhere, one in 500 lost), checks it
// with vorkaple-reconcile, then with the same files from Vorkaple's "Check logs" dialog while
// another thread asks the window for an answer every 20 ms, and prints both times, their ratio and
// the longest wait for an answer.
//
//   vorkaple_check_bench.exe VORKAPLE.EXE VORKAPLE-RECONCILE.EXE FOLDER
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/file_bytes.h"
#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "tools/driver/check_window.h"
#include "tools/driver/files.h"
#include "tools/driver/process.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace {

using namespace driver;
using Clock = std::chrono::steady_clock;

// Stations are numbered from 1, so the loops run up to and including this value, and the names go
// from STN1 to STN50.
constexpr int kStations = 50;
constexpr std::int64_t kStartMs = 1'797'552'000'000;  // 2026-12-18 00:00:00 UTC
// The names typed into the file dialog at once, kept short of its box's limit.
constexpr int kLogsAtOnce = 15;

int Fail(const char* what) {
  std::fprintf(stderr, "vorkaple_check_bench: %s\n", what);
  return 1;
}

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// Builds a letter, a digit and three letters, such as K1ABC. Nothing prevents the same call from
// coming up twice.
std::string RandomCall(std::mt19937& random) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string call;
  call += kLetters[random() % 26];
  call += static_cast<char>('0' + random() % 10);
  for (int i = 0; i < 3; ++i) call += kLetters[random() % 26];
  return call;
}

// ADIF states each value's length in its tag, so the call's is computed, while the date and time
// rely on the helpers giving exactly 8 and 6 digits.
std::string AdifRecord(const std::string& call, std::int64_t utcMs) {
  return "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" +
         UtcDateDigits(utcMs) + " <TIME_ON:6>" + UtcTimeDigits(utcMs) +
         " <BAND:3>20m <MODE:2>CW <EOR>\r\n";
}

// The journal and the fifty logs in folder (a Windows path ending with a backslash).
bool WriteHour(const std::string& folder) {
  // The fixed seed gives the same calls and times on each run, so timings from different runs are
  // for the same input. Adding or reordering draws from random changes all that follows.
  std::mt19937 random(20261218);
  constexpr std::int64_t kEveryMs = 3600 * 1000 / 450;
  std::string journal(kJournalHeader);
  std::vector<std::pair<std::int64_t, std::string>> typed;
  // One round every 8000 ms makes 450 rounds of 50 contacts, 22,500 in all. The latest offset in a
  // round is 50 * 97 + 499 = 5349 ms, so rounds don't overlap, though neighbouring stations, 97 ms
  // apart, can be out of time order within one.
  for (std::int64_t atMs = 0; atMs < 3600 * 1000; atMs += kEveryMs) {
    for (int station = 1; station <= kStations; ++station) {
      const std::int64_t utcMs = kStartMs + atMs + station * 97 + random() % 500;
      typed.emplace_back(utcMs, RandomCall(random));
      journal += JournalLine(SplitUtcMs(utcMs), "STN" + std::to_string(station), "contact",
                             typed.back().second);
    }
  }
  if (!WriteFileBytes(folder + "journal.csv", journal)) return false;
  for (int station = 1; station <= kStations; ++station) {
    std::string log = "Exported\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
    for (std::size_t i = 0; i < typed.size(); ++i) {
      // Adding the station number shifts the gap from log to log: STN1 lacks contacts 499, 999 and
      // so on, STN2 lacks 498, 998. Each log misses 45 of the 22,500, and no contact is missing
      // from two logs.
      if ((i + static_cast<std::size_t>(station)) % 500 == 0) continue;
      // The logged time is 1.2 s after the journal's, so the two don't agree to the millisecond.
      log += AdifRecord(typed[i].second, typed[i].first + 1200);
    }
    if (!WriteFileBytes(folder + "STN" + std::to_string(station) + ".adi", log)) return false;
  }
  return true;
}

// Wraps the text as it is, without escaping, so it must not contain a quote.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Writes the files, times the command line on them, then loads the same files into the dialog and
// times that while the probe thread runs. A step that fails ends the program with 1, so figures
// are printed only when both checks have finished.
int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: vorkaple_check_bench VORKAPLE RECONCILE FOLDER");
  // WriteHour and the paths below join file names straight onto the folder, so it has to end with
  // a backslash.
  const std::string folder = WindowsPath(argv[3]) + "\\";
  if (!WriteHour(folder)) return Fail("cannot write the hour's files");

  // The command line.
  std::string arguments = "--all --html " + Quoted(folder + "cli.html") + " --journal " +
                          Quoted(folder + "journal.csv");
  for (int station = 1; station <= kStations; ++station) {
    const std::string name = "STN" + std::to_string(station);
    arguments += " " + name + "=" + Quoted(folder + name + ".adi");
  }
  const auto cliStart = Clock::now();
  const auto run = RunConsoleProgram(argv[2], arguments, 600s);
  const double cliSeconds = Seconds(Clock::now() - cliStart);
  // The logs lack contacts by design, so exit code 1 is the expected result here; 0 is treated as
  // a failure too.
  if (!run || run->exitCode != 1) return Fail("vorkaple-reconcile did not find the lost contacts");

  // The window.
  DataFolders::Remove();
  DataFolders::WriteDatabase({"K1ABC"});
  Vorkaple vorkaple(argv[1]);
  if (!vorkaple.Start()) return Fail("Vorkaple did not start");
  vorkaple.Click(IDC_CHECK_LOGS);
  CheckLogsWindow check(vorkaple.Process().Id());
  if (!check.WaitForIt()) return Fail("the dialog did not open");
  check.Click(IDC_CHECK_ADD_JOURNAL);
  if (!check.TypeIntoFileDialog("Add journals", folder + "journal.csv") ||
      !check.WaitForFileDialogToClose("Add journals")) {
    return Fail("the journal could not be added");
  }
  // Batches start at 1, 16, 31 and 46; the last holds only five logs, which the inner loop's
  // second condition takes care of.
  for (int first = 1; first <= kStations; first += kLogsAtOnce) {
    check.Click(IDC_CHECK_ADD_LOG);
    // Going to the folder first lets the next entry be bare quoted names, at most 15 * 12 = 180
    // characters, instead of fifteen full paths.
    if (!check.TypeIntoFileDialog("Add logs", folder)) return Fail("no file dialog for the logs");
    std::string names;
    for (int station = first; station < first + kLogsAtOnce && station <= kStations; ++station) {
      names += Quoted("STN" + std::to_string(station) + ".adi") + " ";
    }
    std::this_thread::sleep_for(1s);  // the dialog moves to the folder
    if (!check.TypeIntoFileDialog("Add logs", names) ||
        !check.WaitForFileDialogToClose("Add logs")) {
      return Fail("the logs could not be added");
    }
  }

  // The flag is atomic because main clears it while the probe reads it. The three plain variables
  // below are written by the probe alone and read by main after join, so they need no lock.
  std::atomic<bool> checking{true};
  double longestAnswer = 0;
  double longestAt = 0;  // seconds after Check was pressed
  int slowAnswers = 0;   // over 100 ms
  const auto windowStart = Clock::now();
  std::thread probe([&] {
    while (checking) {
      const auto asked = Clock::now();
      DWORD_PTR result = 0;
      // WM_NULL asks for nothing, so the time it takes is how long the window's thread needed to
      // get round to its messages. The result isn't tested: an ask that times out still counts, as
      // a wait of about 60 s.
      SendMessageTimeoutA(check.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
      const double waited = Seconds(Clock::now() - asked);
      if (waited > 0.1) ++slowAnswers;
      if (waited > longestAnswer) {
        longestAnswer = waited;
        longestAt = Seconds(asked - windowStart);
      }
      // The pause starts after the answer, so a 300 ms wait puts the next ask 320 ms after the
      // last; one long stall counts as one slow answer.
      std::this_thread::sleep_for(20ms);
    }
  });
  check.Click(IDC_CHECK_RUN);
  // Running, then done.
  WaitUntil([&] { return !check.Enabled(IDC_CHECK_RUN); }, 10s);
  const bool done = check.WaitForCheck(600s);
  // Taken before the join, which may have to wait for a pending answer and would add that to the
  // check's time.
  const double windowSeconds = Seconds(Clock::now() - windowStart);
  checking = false;
  // The join comes before the test of done because returning with a thread still joinable would
  // call std::terminate.
  probe.join();
  if (!done) return Fail("the check from the window did not end");
  // Read while the dialog is still open, since the text goes with its window.
  const std::string summary = check.Text(IDC_CHECK_SUMMARY);
  check.Click(IDCANCEL);
  check.WaitUntilClosed();
  vorkaple.CloseIfRunning();

  std::printf("summary (window): %s\n", summary.c_str());
  std::printf("vorkaple-reconcile: %.2f s\n", cliSeconds);
  std::printf("Check logs dialog: %.2f s (%.2f times the command line's)\n", windowSeconds,
              windowSeconds / cliSeconds);
  std::printf(
      "longest wait for the window's answer while it checked: %.0f ms, asked %.2f s after "
      "Check; %d answers took over 100 ms\n",
      longestAnswer * 1000, longestAt, slowAnswers);
  return 0;
}
