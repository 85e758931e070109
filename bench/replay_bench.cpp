// Planning a replay: the largest real Cabrillo log (a multi-multi's 12,851 contacts, 48 hours),
// and 200,000 contacts made of sixteen copies of it in the same 48 hours. The counters give the
// heap the finished plan holds, per contact.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "bench/live_heap.h"
#include "logformat/cabrillo_reader.h"
#include "replay/replay_plan.h"

namespace {

const std::string kLargestLog = std::string(REAL_CABRILLO_LOGS) + "/10-kd4d-k1lz-cqww-cw-mm.log";
constexpr std::size_t kCopies = 16;

// Gives nothing when the file cannot be read, which both benchmarks turn into a skip with the path
// in its message.
std::optional<ReplayLog> LargestLog() {
  const std::optional<std::string> bytes = ReadFileBytes(kLargestLog);
  if (!bytes) return std::nullopt;
  return ReplayLog{
      "10-kd4d-k1lz-cqww-cw-mm.log", ReadCabrillo(*bytes).log, {StationRule::Band, {}}};
}

// Times PlanReplay on logs built beforehand, so their copying is neither timed nor counted as
// heap. The counters describe the last pass.
void PlanEach(benchmark::State& state, const std::vector<ReplayLog>& logs) {
  std::string error;
  std::vector<std::string> warnings;
  std::int64_t heldBytes = 0;
  std::size_t contacts = 0;
  for (auto _ : state) {
    const std::int64_t before = LiveHeapBytes();
    const std::optional<ReplayPlan> plan = PlanReplay(logs, {}, "STN%d", error, warnings);
    if (!plan) {
      // SkipWithError does not leave the loop by itself; the return does, and also keeps the
      // division by contacts below from running with 0.
      state.SkipWithError(error.c_str());
      return;
    }
    // Read while the plan is still alive: it is freed at the end of each pass, so the next pass's
    // starting figure does not include it.
    heldBytes = LiveHeapBytes() - before;
    contacts = plan->contacts.size();
    benchmark::DoNotOptimize(plan->contacts.data());
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  state.counters["plan_bytes"] = static_cast<double>(heldBytes);
  state.counters["bytes_per_contact"] =
      static_cast<double>(heldBytes) / static_cast<double>(contacts);
}

void BM_PlanLargestRealLog(benchmark::State& state) {
  const std::optional<ReplayLog> log = LargestLog();
  if (!log) {
    state.SkipWithError(("no real Cabrillo log at " + kLargestLog).c_str());
    return;
  }
  PlanEach(state, {*log});
}
BENCHMARK(BM_PlanLargestRealLog)->Unit(benchmark::kMillisecond);

void BM_PlanTwoHundredThousandContacts(benchmark::State& state) {
  std::optional<ReplayLog> log = LargestLog();
  if (!log) {
    state.SkipWithError(("no real Cabrillo log at " + kLargestLog).c_str());
    return;
  }
  // A separate copy, because insert may not take a range from the vector it grows.
  const std::vector<LogContact> once = log->log.contacts;
  // Starts at 1 as the log already holds the first copy: 12,851 contacts plus 15 more copies make
  // 205,616.
  for (std::size_t copy = 1; copy < kCopies; ++copy) {
    log->log.contacts.insert(log->log.contacts.end(), once.begin(), once.end());
  }
  PlanEach(state, {*log});
}
BENCHMARK(BM_PlanTwoHundredThousandContacts)->Unit(benchmark::kMillisecond);

}  // namespace
