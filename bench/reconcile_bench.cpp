// Checking long runs. The matching alone: 10,000 contacts typed at 50 stations against 50 logs
// that each hold every contact (--all), some lost, garbled or doubled; reading such a log as ADIF.
// The whole program on files: an hour of 50 stations at "450 Q/h" checked with --all, and the same
// hour against logs in which every callsign is garbled. Those two run the program in a child
// process and report its processor time (cpu_s) and its peak resident memory (peak_rss_MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "reconcile/adif_reader.h"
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

// An hour of 50 stations at "450 Q/h" typing MASTER.SCP callsigns, on files: the journal, and a
// log per station holding every
// contact typed anywhere (a synchronised network), one in 500 lost. With garbled, every callsign
// reaches the logs with its last letter changed.
class HourOnFiles {
 public:
  explicit HourOnFiles(bool garbled) {
    m_folder = std::filesystem::temp_directory_path() /
               (garbled ? "reconcile_bench_garbled" : "reconcile_bench_hour");
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    std::mt19937 random(20261217);
    constexpr std::int64_t kEveryMs = 3600 * 1000 / 450;
    std::string journal(kJournalHeader);
    std::vector<std::pair<std::int64_t, std::string>> typed;
    for (std::int64_t atMs = 0; atMs < 3600 * 1000; atMs += kEveryMs) {
      for (int station = 1; station <= kStations; ++station) {
        const std::int64_t utcMs = kStartMs + atMs + station * 97 + random() % 500;
        typed.emplace_back(utcMs, RandomCall(random));
        journal += JournalLine(SplitUtcMs(utcMs), "STN" + std::to_string(station),
                               TypingEventName(TypingEvent::Contact), typed.back().second);
      }
    }
    Write("journal.csv", journal);
    m_args = {"--all", "--journal", Path("journal.csv")};
    for (int station = 1; station <= kStations; ++station) {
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
    }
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

 private:
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }

  std::filesystem::path m_folder;
  std::vector<std::string> m_args;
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

}  // namespace
