// Checking long runs. The matching alone: 10,000 contacts typed at 50 stations against 50 logs
// that each hold every contact (--all), some lost, garbled or doubled; reading such a log as ADIF.
// The whole program on files: an hour of 50 stations at "450 Q/h" checked with --all, and the same
// hour against logs in which every callsign is garbled. Those two run the program in a child
// process and report its processor time (cpu_s) and its peak resident memory (peak_rss_MB). The
// HTML report of a 48-hour run of 50 stations, made of its tallies alone: its size (page_MB) and,
// when chromium is installed, the wall time headless chromium takes to open it and take its
// screenshot, its start included (chromium_s).
// The stations of a journal of two days of 50 stations (1.1 million lines), as the check's dialog
// reads them when a journal is added.
// How soon a check can be cancelled: the longest time between two of RunCheck's questions whether
// to stop, over that hour and over one 30 MB log (17 hours of the network), on the clock
// (longest_gap_ms) and in the checking thread's processor time (longest_gap_cpu_ms), which other
// programs on a busy machine do not stretch; the HTML report is written, as the window does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "bench/reconcile_fixture.h"
#include "engine/typing_event.h"
#include "journal/journal_format.h"
#include "reconcile/adif_log.h"
#include "reconcile/check_run.h"
#include "reconcile/command_line.h"
#include "reconcile/html_report.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/long_run_results.h"
#include "reconcile/matching.h"
#include "reconcile/program.h"

namespace {

constexpr int kContacts = 10000;
constexpr int kStations = 50;
using reconcile_fixture::AdifRecord;
using reconcile_fixture::kStartMs;
using reconcile_fixture::RandomCall;

std::vector<reconcile::TypedContact> Journal() {
  std::mt19937 random(12345);
  std::vector<reconcile::TypedContact> typed;
  for (int i = 0; i < kContacts; ++i) {
    std::string call(1, 'K');
    call.push_back(static_cast<char>('0' + random() % 10));
    for (int letter = 0; letter < 3; ++letter) {
      call.push_back(static_cast<char>('A' + random() % 26));
    }
    std::string station = "STN";
    station.append(std::to_string(1 + i % kStations));
    typed.push_back({kStartMs + i * 160LL, station, call});
  }
  return typed;
}

// Every contact, a little late; one in 200 lost, one in 300 garbled, one in 400 doubled.
reconcile::StationLog Log(const std::vector<reconcile::TypedContact>& typed, int station) {
  reconcile::StationLog log{
      "STN" + std::to_string(station) + ".adi", "STN" + std::to_string(station), {}, {}, 0};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const std::size_t n = i + static_cast<std::size_t>(station);
    if (n % 200 == 0) continue;
    std::string call = typed[i].call;
    if (n % 300 == 0) call.back() = call.back() == 'Z' ? 'Y' : 'Z';
    log.contacts.push_back(
        {typed[i].utcMs + 700, reconcile::TimeGrain::Millisecond, call, "20m", "CW"});
    if (n % 400 == 0)
      log.contacts.push_back(
          {typed[i].utcMs + 900, reconcile::TimeGrain::Millisecond, call, "20m", "CW"});
  }
  return log;
}

void BM_CheckFiftyLogsAgainstAll(benchmark::State& state) {
  const auto typed = Journal();
  std::vector<reconcile::StationLog> logs;
  for (int station = 1; station <= kStations; ++station) logs.push_back(Log(typed, station));
  for (auto _ : state) {
    benchmark::DoNotOptimize(reconcile::CheckLogs(logs, typed, reconcile::Question::All,
                                                  reconcile::kDefaultToleranceMs));
  }
  state.counters["contacts_checked"] = kContacts * kStations;
}
BENCHMARK(BM_CheckFiftyLogsAgainstAll)->Unit(benchmark::kMillisecond);

void BM_ReadAdifLog(benchmark::State& state) {
  const reconcile::StationLog log = Log(Journal(), 1);
  std::string text = "header\r\n<EOH>\r\n";
  for (const auto& contact : log.contacts) text += AdifRecord(contact.call, contact.utcMs);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reconcile::ReadAdif(text, "STN1.adi"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAdifLog)->Unit(benchmark::kMillisecond);

void BM_StationsOfTwoDaysJournal(benchmark::State& state) {
  std::mt19937 random(20261217);
  std::string journal(kJournalHeader);
  constexpr std::int64_t kEveryMs = 3600 * 1000 / 450;
  for (std::int64_t atMs = 0; atMs < 48 * 3600 * 1000LL; atMs += kEveryMs) {
    for (int station = 1; station <= kStations; ++station) {
      journal +=
          JournalLine(SplitUtcMs(kStartMs + atMs + station * 97), "STN" + std::to_string(station),
                      TypingEventName(TypingEvent::Contact), RandomCall(random));
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(reconcile::TypingStations(journal, "journal.csv"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * journal.size()));
}
BENCHMARK(BM_StationsOfTwoDaysJournal)->Unit(benchmark::kMillisecond);

// Hours of 50 stations at "450 Q/h" typing MASTER.SCP callsigns, on files: the journal, and a
// log per station (of the first logs) holding every contact typed anywhere (a synchronised
// network), one in 500 lost. With garbled, every callsign reaches the logs with its last letter
// changed.
class HourOnFiles {
 public:
  explicit HourOnFiles(bool garbled, int hours = 1, int logs = kStations) {
    m_folder =
        std::filesystem::temp_directory_path() /
        (garbled ? "reconcile_bench_garbled"
                 : "reconcile_bench_hour_" + std::to_string(hours) + "_" + std::to_string(logs));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    std::mt19937 random(20261217);
    constexpr std::int64_t kEveryMs = 3600 * 1000 / 450;
    std::string journal(kJournalHeader);
    std::vector<std::pair<std::int64_t, std::string>> typed;
    for (std::int64_t atMs = 0; atMs < hours * 3600 * 1000LL; atMs += kEveryMs) {
      for (int station = 1; station <= kStations; ++station) {
        const std::int64_t utcMs = kStartMs + atMs + station * 97 + random() % 500;
        typed.emplace_back(utcMs, RandomCall(random));
        journal += JournalLine(SplitUtcMs(utcMs), "STN" + std::to_string(station),
                               TypingEventName(TypingEvent::Contact), typed.back().second);
      }
    }
    Write("journal.csv", journal);
    m_args = {"--all", "--journal", Path("journal.csv")};
    for (int station = 1; station <= logs; ++station) {
      std::string log = "Exported\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
      for (std::size_t i = 0; i < typed.size(); ++i) {
        if ((i + static_cast<std::size_t>(station)) % 500 == 0) continue;
        std::string call = typed[i].second;
        if (garbled) call = reconcile_fixture::Garbled(call);
        log += AdifRecord(call, typed[i].first + 1200);
      }
      const std::string name = "STN" + std::to_string(station) + ".adi";
      Write(name, log);
      m_args.push_back("STN" + std::to_string(station) + "=" + Path(name));
      m_request.logs.push_back({"STN" + std::to_string(station), Path(name)});
    }
    m_request.journals = {Path("journal.csv")};
    m_request.htmlPath = Path("report.html");  // as the window writes one
    m_typed = static_cast<std::int64_t>(typed.size());
  }
  ~HourOnFiles() { std::filesystem::remove_all(m_folder); }

  void Run(benchmark::State& state) const {
    const std::vector<std::string_view> args(m_args.begin(), m_args.end());
    for (auto _ : state) {
      const pid_t child = fork();
      if (child == 0) {
        std::string out;
        std::string err;
        _exit(reconcile::RunReconcile(args, out, err));
      }
      int status = 0;
      rusage usage{};
      if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
          WEXITSTATUS(status) != reconcile::kExitFaults) {
        state.SkipWithError("the run failed");
        break;
      }
      const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      state.SetIterationTime(cpu);
      state.counters["cpu_s"] = cpu;
      state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    state.counters["typed_contacts"] = static_cast<double>(m_typed);
  }

  // The check in this process, timing the gaps between its questions whether to stop.
  void LongestGap(benchmark::State& state) const {
    class GapTimer : public reconcile::CheckObserver {
     public:
      bool StopWanted() override {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, now - last);
        last = now;
        const double cpuNow = ThreadCpuMs();
        longestCpuMs = std::max(longestCpuMs, cpuNow - lastCpuMs);
        lastCpuMs = cpuNow;
        return false;
      }
      static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
      }
      std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
      std::chrono::steady_clock::duration longest{};
      double lastCpuMs = ThreadCpuMs();
      double longestCpuMs = 0;
    };
    for (auto _ : state) {
      GapTimer timer;
      const reconcile::CheckOutcome outcome = reconcile::RunCheck(m_request, timer);
      timer.StopWanted();  // the gap before the end
      if (outcome.exitStatus != reconcile::kExitFaults) {
        state.SkipWithError("the check failed");
        break;
      }
      state.counters["longest_gap_ms"] =
          std::chrono::duration<double, std::milli>(timer.longest).count();
      state.counters["longest_gap_cpu_ms"] = timer.longestCpuMs;
    }
    state.counters["typed_contacts"] = static_cast<double>(m_typed);
  }

 private:
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }

  std::filesystem::path m_folder;
  std::vector<std::string> m_args;
  reconcile::CheckRequest m_request;
  std::int64_t m_typed = 0;
};

void BM_HourOfFiftyStationsWithAll(benchmark::State& state) { HourOnFiles(false).Run(state); }
BENCHMARK(BM_HourOfFiftyStationsWithAll)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_HourOfFiftyStationsAllGarbled(benchmark::State& state) { HourOnFiles(true).Run(state); }
BENCHMARK(BM_HourOfFiftyStationsAllGarbled)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_FortyEightHourReport(benchmark::State& state) {
  reconcile::CheckSummary summary;
  const std::vector<reconcile::LogResult> results =
      reconcile::LongRunResults(kStations, 48 * 60, kStartMs, summary);
  std::string html;
  for (auto _ : state) {
    html = reconcile::HtmlReport(summary, results);
  }
  state.counters["page_MB"] = static_cast<double>(html.size()) / 1e6;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "reconcile_bench_report";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "report.html", std::ios::binary) << html; }
  const std::string command =
      "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1100,1000 "
      "--screenshot=" +
      (folder / "report.png").string() + " file://" + (folder / "report.html").string() +
      " > /dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) == 0) {
    state.counters["chromium_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FortyEightHourReport)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_CancelGapHourOfFiftyStations(benchmark::State& state) {
  HourOnFiles(false).LongestGap(state);
}
BENCHMARK(BM_CancelGapHourOfFiftyStations)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CancelGapThirtyMegabyteLog(benchmark::State& state) {
  HourOnFiles(false, 17, 1).LongestGap(state);
}
BENCHMARK(BM_CancelGapThirtyMegabyteLog)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
