// Checking a long run: a journal of 10,000 contacts typed at 50 stations against 50 logs that
// each hold every contact (--all), some lost, garbled or doubled; and reading such a log as ADIF.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "reconcile/adif_reader.h"
#include "reconcile/matching.h"

namespace {

constexpr int kContacts = 10000;
constexpr int kStations = 50;
constexpr std::int64_t kStartMs = 1797480000000LL;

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
      "STN" + std::to_string(station) + ".adi", "STN" + std::to_string(station), {}};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const std::size_t n = i + static_cast<std::size_t>(station);
    if (n % 200 == 0) continue;
    std::string call = typed[i].call;
    if (n % 300 == 0) call.back() = call.back() == 'Z' ? 'Y' : 'Z';
    log.contacts.push_back({typed[i].utcMs + 700, false, call, "20m", "CW"});
    if (n % 400 == 0) log.contacts.push_back({typed[i].utcMs + 900, false, call, "20m", "CW"});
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
  for (const auto& contact : log.contacts) {
    text += "<CALL:" + std::to_string(contact.call.size()) + ">" + contact.call + " <QSO_DATE:8>" +
            UtcDateDigits(contact.utcMs) + " <TIME_ON:6>" + UtcTimeDigits(contact.utcMs) +
            " <BAND:3>20m <MODE:2>CW <EOR>\r\n";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(reconcile::ReadAdif(text, "STN1.adi"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAdifLog)->Unit(benchmark::kMillisecond);

}  // namespace
