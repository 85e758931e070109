// Reading the largest real Cabrillo log (a multi-multi's 12,851 contacts) and the largest real ADIF
// log (3.8 MB, 4,567 records), from the file and from their bytes in memory.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "base/file_bytes.h"
#include "logformat/adif_contest_reader.h"
#include "logformat/cabrillo_reader.h"

namespace {

// Defined before kMissing, which is built from it: constants in one file are initialised in order.
const std::string kLargestLog = std::string(REAL_CABRILLO_LOGS) + "/10-kd4d-k1lz-cqww-cw-mm.log";
const std::string kMissing = "no real Cabrillo log at " + kLargestLog;

// The file is read again in each timed pass, so the result covers reading and parsing together.
void BM_ReadCabrilloFile(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<std::string> bytes = ReadFileBytes(kLargestLog);
    if (!bytes) {
      // The missing file is reported and the function left before the empty optional is
      // dereferenced.
      state.SkipWithError(kMissing.c_str());
      return;
    }
    const CabrilloLog log = ReadCabrillo(*bytes);
    benchmark::DoNotOptimize(log.log.contacts.data());
    // Set inside the loop because the log is gone when the pass ends; the last pass's count stays.
    state.counters["contacts"] = static_cast<double>(log.log.contacts.size());
  }
}
BENCHMARK(BM_ReadCabrilloFile)->Unit(benchmark::kMillisecond);

// The bytes are loaded once before timing starts, so only parsing is measured; the gap to the file
// benchmark is roughly the cost of reading.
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
  // Every pass parses the whole file, so the bytes processed are passes times file size, which
  // gives a throughput.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}
BENCHMARK(BM_ReadCabrilloBytes)->Unit(benchmark::kMillisecond);

const std::string kLargestAdifLog = std::string(REAL_ADIF_LOGS) + "/a52.adi";
const std::string kMissingAdif = "no real ADIF log at " + kLargestAdifLog;

// As with the Cabrillo file, reading is part of the time.
void BM_ReadAdifContestLogFile(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<std::string> bytes = ReadFileBytes(kLargestAdifLog);
    if (!bytes) {
      state.SkipWithError(kMissingAdif.c_str());
      return;
    }
    const ContestLog log = ReadAdifContestLog(*bytes);
    benchmark::DoNotOptimize(log.contacts.data());
    state.counters["contacts"] = static_cast<double>(log.contacts.size());
  }
}
BENCHMARK(BM_ReadAdifContestLogFile)->Unit(benchmark::kMillisecond);

void BM_ReadAdifContestLogBytes(benchmark::State& state) {
  const std::optional<std::string> bytes = ReadFileBytes(kLargestAdifLog);
  if (!bytes) {
    state.SkipWithError(kMissingAdif.c_str());
    return;
  }
  for (auto _ : state) {
    const ContestLog log = ReadAdifContestLog(*bytes);
    // Keeps the compiler from dropping a parse whose result is otherwise unused.
    benchmark::DoNotOptimize(log.contacts.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}
BENCHMARK(BM_ReadAdifContestLogBytes)->Unit(benchmark::kMillisecond);

}  // namespace
