// Loading the system's callsign database against a plain read of the same file (the floor), the
// memory the loaded list holds, and the cost of taking one callsign from it. Loading the system's
// country file, and the look-up of a run's callsigns in it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "data/callsign_file.h"
#include "data/country_file.h"

namespace {

const std::string kFile = MASTER_SCP_FIXTURE;
const std::string kFolder = kFile.substr(0, kFile.rfind('/') + 1);
const std::string kCountryFile = CTY_DAT_FIXTURE;
const std::string kCountryFolder = kCountryFile.substr(0, kCountryFile.rfind('/') + 1);

// The floor: the whole file into one buffer of its size, by the same C library calls.
std::string PlainRead() {
  std::string bytes;
  if (std::FILE* file = std::fopen(kFile.c_str(), "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  return bytes;
}

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(PlainRead().size()));
}
BENCHMARK(BM_PlainRead);

void BM_ReadFileBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileBytes(kFile));
}
BENCHMARK(BM_ReadFileBytes);

void BM_LoadCallsigns(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadCallsigns(kFolder));

  const std::size_t heapBefore = mallinfo2().uordblks;
  const CallsignList list = LoadCallsigns(kFolder);
  const std::size_t heapHeld = mallinfo2().uordblks - heapBefore;
  state.counters["callsigns"] = static_cast<double>(list.size());
  state.counters["list_bytes"] = static_cast<double>(list.StorageBytes());
  state.counters["heap_bytes"] = static_cast<double>(heapHeld);
}
BENCHMARK(BM_LoadCallsigns);

// One callsign by position, as a Monkey draws it.
void BM_CallsignAt(benchmark::State& state) {
  const CallsignList list = LoadCallsigns(kFolder);
  std::size_t index = 0;
  for (auto _ : state) {
    index = (index + 40'503) % list.size();
    benchmark::DoNotOptimize(list[index]);
  }
}
BENCHMARK(BM_CallsignAt);

// Both in turn, so that both see the same cache and clock: the load's time over the read's.
void BM_LoadOverPlainRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration read{}, load{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(PlainRead());
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(LoadCallsigns(kFolder));
    const auto end = Clock::now();
    read += middle - start;
    load += end - middle;
  }
  state.counters["ratio"] = static_cast<double>(load.count()) / static_cast<double>(read.count());
}
BENCHMARK(BM_LoadOverPlainRead);

void BM_LoadCountryFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadCountryFile(kCountryFolder));

  const std::size_t heapBefore = mallinfo2().uordblks;
  const CountryFileLoad load = LoadCountryFile(kCountryFolder);
  const std::size_t heapHeld = mallinfo2().uordblks - heapBefore;
  state.counters["countries"] = static_cast<double>(load.file.CountryCount());
  state.counters["listings"] =
      static_cast<double>(load.file.PrefixCount() + load.file.ExactCallCount());
  state.counters["unread_lines"] = static_cast<double>(load.unreadLines);
  state.counters["heap_bytes"] = static_cast<double>(heapHeld);
}
BENCHMARK(BM_LoadCountryFile)->Unit(benchmark::kMillisecond);

// The CQ zones of 50 Monkeys' callsigns, drawn from the callsign database as a run draws them.
void BM_CqZonesOf50Callsigns(benchmark::State& state) {
  const CountryFile countries = LoadCountryFile(kCountryFolder).file;
  const CallsignList list = LoadCallsigns(kFolder);
  std::vector<std::string> callsigns;
  for (std::size_t i = 0; i < 50 && !list.empty(); ++i) {
    callsigns.emplace_back(list[(i * 40'503) % list.size()]);
  }
  callsigns.back() = "DL/K1ABC/P";
  int known = 0;
  for (auto _ : state) {
    known = 0;
    for (const std::string& callsign : callsigns) known += countries.CqZone(callsign) != 0;
    benchmark::DoNotOptimize(known);
  }
  state.counters["known"] = known;
}
BENCHMARK(BM_CqZonesOf50Callsigns)->Unit(benchmark::kMicrosecond);

}  // namespace
