#pragma once

#include <array>

#include "engine/action_mix.h"
#include "engine/run_control.h"

// The band and mode tables of the benches' runs, as the control window's lists hold them.
inline constexpr std::array<const char*, 6> kBenchBands = {"160", "80", "40", "20", "15", "10"};
inline constexpr std::array<const char*, 2> kBenchModes = {"SSB", "CW"};

// Start for stations STN1 to STN<count>, each put on a random band and mode first.
inline StartPlan BenchPlan(int count, const ActionMix& mix) {
  return StartPlan{.count = count,
                   .pattern = "STN%d",
                   .randomBands = kBenchBands,
                   .randomModes = kBenchModes,
                   .mix = mix,
                   .bands = kBenchBands,
                   .modes = kBenchModes};
}
