#pragma once

#include <array>
#include <cstdint>

// The band commands a logger is put on at random when starting, in index order.
inline constexpr std::array<const char*, 6> kBands = {"160", "80", "40", "20", "15", "10"};

// The mode commands, likewise.
inline constexpr std::array<const char*, 2> kModes = {"SSB", "CW"};

// The items of the rate list, and for each the mean time between two contacts of one Monkey in
// milliseconds (3,600,000 divided by the contacts per hour; 0 for random pacing). The list's
// item index is the index into both.
inline constexpr std::array<const char*, 7> kRateItems = {
    "Random", "120 Q/h", "180 Q/h", "240 Q/h", "300 Q/h", "360 Q/h", "450 Q/h"};
inline constexpr std::array<std::uint32_t, 7> kRates = {0, 30000, 20000, 15000, 12000, 10000, 8000};
