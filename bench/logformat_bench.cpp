// Reading the largest real Cabrillo log (a multi-multi's 12,851 contacts), from the file and from
// its bytes in memory.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "base/file_bytes.h"
#include "logformat/cabrillo_reader.h"

namespace {

const std::string kLargestLog = std::string(REAL_CABRILLO_LOGS) + "/10-kd4d-k1lz-cqww-cw-mm.log";
const std::string kMissing = "no real Cabrillo log at " + kLargestLog;

void BM_ReadCabrilloFile(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<std::string> bytes = ReadFileBytes(kLargestLog);
    if (!bytes) {
      state.SkipWithError(kMissing.c_str());
      return;
    }
    const CabrilloLog log = ReadCabrillo(*bytes);
    benchmark::DoNotOptimize(log.log.contacts.data());
    state.counters["contacts"] = static_cast<double>(log.log.contacts.size());
  }
}
BENCHMARK(BM_ReadCabrilloFile)->Unit(benchmark::kMillisecond);

void BM_ReadCabrilloBytes(benchmark::State& state) {
  const std::optional<std::string> bytes = ReadFileBytes(kLargestLog);
  if (!bytes) {
    state.SkipWithError(kMissing.c_str());
    return;
  }
  for (auto _ : state) {
    const CabrilloLog log = ReadCabrillo(*bytes);
    benchmark::DoNotOptimize(log.log.contacts.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}
BENCHMARK(BM_ReadCabrilloBytes)->Unit(benchmark::kMillisecond);

}  // namespace
