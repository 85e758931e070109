// The engine's hot paths: one timer tick over all Monkeys, and one search of the desktop; and an
// hour of 50 Monkeys with an action mix, whose contacts per station against the rate table's
// times the mix's contact share are printed as "ratio" (1.00 within 1%).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_plan.h"
#include "bench/bench_window_system.h"
#include "engine/action_mix.h"
#include "engine/monkey.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_steady_clock.h"
#include "support/fake_window_system.h"

namespace {

class NullOwner : public MonkeyOwner {
 public:
  std::optional<std::string_view> RandomCallsign() override { return "K1ABC"; }
  int CqZone(std::string_view) override { return 5; }
  void NoteStatus(std::string_view station, MonkeyStatus status) override {
    benchmark::DoNotOptimize(station.data());
    benchmark::DoNotOptimize(status.kind);
  }
  void NoteTyping(std::string_view, TypingEvent, std::string_view text) override {
    benchmark::DoNotOptimize(text.data());
  }
};

void BM_TickOf50TypingMonkeys(benchmark::State& state) {
  g_nTickMs = 150;
  SeedRandom(1);
  BenchWindowSystem windows(StationTitles(50));
  NullOwner owner;
  std::deque<Monkey> monkeys;
  for (int i = 1; i <= 50; ++i) {
    Monkey& monkey = monkeys.emplace_back(owner, windows, "STN" + std::to_string(i));
    monkey.m_hTarget = static_cast<WindowHandle>(i);
    monkey.m_nState = Monkey::Typing;
    monkey.m_dueMs = std::int64_t{1} << 40;
    // Staggered so that the Monkeys finish their callsigns on different ticks.
    monkey.m_strPending = std::string("OH2BH \r").substr(static_cast<std::size_t>(i % 7));
  }
  for (auto _ : state) {
    for (Monkey& monkey : monkeys) {
      monkey.Tick(0);
      if (monkey.m_nState == Monkey::Waiting) {
        monkey.m_nState = Monkey::Typing;
        monkey.m_strPending = "OH2BH \r";
      }
    }
  }
  benchmark::DoNotOptimize(windows.posted);
}
BENCHMARK(BM_TickOf50TypingMonkeys);

void BM_FindTargetAmong200Windows(benchmark::State& state) {
  BenchWindowSystem windows(StationTitles(200));
  NullOwner owner;
  Monkey monkey(owner, windows, "STN200");  // the last window: the whole desktop is read
  for (auto _ : state) {
    monkey.FindTarget();
    benchmark::DoNotOptimize(monkey.m_hTarget);
  }
  if (monkey.m_hTarget != 200) state.SkipWithError("target not found");
}
BENCHMARK(BM_FindTargetAmong200Windows);

// One simulated hour of 50 Monkeys at a rate item (its interval and the mean of its draw), passes
// every 150 ms, with the mix contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2.
void BM_HourOf50MonkeysWithAMix(benchmark::State& state) {
  const int intervalMs = static_cast<int>(state.range(0));
  const double meanDelayMs = static_cast<double>(state.range(1));
  const ActionMix mix{{80, 8, 4, 4, 2, 2}};
  double contacts = 0;
  for (auto _ : state) {
    g_nTickMs = 150;
    g_nIntervalMs = intervalMs;
    SeedRandom(2026);
    FakeWindowSystem windows;
    FakeMonkeyOwner owner;
    owner.drawFrom = {"K1ABC", "DL1X", "JA1XYZ", "OH2BH", "VK2ABC", "G4ABC", "W1AW", "PY2XX"};
    FakeSteadyClock clock;
    MonkeyList monkeys;
    for (int i = 1; i <= 50; ++i) {
      monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(i)));
      windows.Open("TL - Test [STN" + std::to_string(i) + "]");
    }
    StartMonkeys(monkeys, BenchPlan(50, mix), clock);
    for (clock.nowMs = 150; clock.nowMs < 3600 * 1000; clock.nowMs += 150) {
      TickMonkeys(monkeys, clock);
    }
    contacts = 0;
    for (const auto& note : owner.notes) {
      if (note.event == TypingEvent::Contact) ++contacts;
    }
  }
  const auto share = mix.percent[static_cast<int>(ActionKind::Contact)] +
                     mix.percent[static_cast<int>(ActionKind::Corrected)] +
                     mix.percent[static_cast<int>(ActionKind::Dupe)];
  const double expected = 3600.0 * 1000 / meanDelayMs * share / 100;
  state.counters["contacts_per_station"] = contacts / 50;
  state.counters["expected"] = expected;
  state.counters["ratio"] = contacts / 50 / expected;
}
BENCHMARK(BM_HourOf50MonkeysWithAMix)
    ->Args({0, 17325})
    ->Args({8000, 7875})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
