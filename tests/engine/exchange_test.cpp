#include "engine/exchange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace {

TEST(ExchangeTest, KindsReadByTheirNamesOnly) {
  for (const ExchangeKind kind : {ExchangeKind::None, ExchangeKind::Zone, ExchangeKind::Serial}) {
    EXPECT_EQ(ParseExchangeKind(ExchangeKindName(kind)), kind);
  }
  for (const char* other : {"", "Zone", "ZONE", " zone", "zone ", "serials", "cqz", "0"}) {
    EXPECT_EQ(ParseExchangeKind(other), std::nullopt) << other;
  }
}

// The texts per mode: the report goes by the present mode, 599 while it is unknown.
struct TextCase {
  const char* mode;
  int zone;
  std::int64_t serial;
  const char* zoneText;
  const char* serialText;
};

// clang-format off
constexpr TextCase kTexts[] = {
//  mode    zone serial  zone text    serial text
  {"CW",    5,   1,      "599 05",    "599 1"},
  {"RTTY",  40,  57,     "599 40",    "599 57"},
  {"SSB",   14,  1234,   "59 14",     "59 1234"},
  {"USB",   1,   10000,  "59 01",     "59 10000"},
  {"FM",    10,  9,      "59 10",     "59 9"},
  {"",      3,   3,      "599 03",    "599 3"},
  // The country file does not know the callsign: the report alone.
  {"CW",    0,   1,      "599",       "599 1"},
  {"SSB",   41,  1,      "59",        "59 1"},
  {"CW",    -1,  1,      "599",       "599 1"},
};
// clang-format on

TEST(ExchangeTest, TextsPerMode) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.zone));
    EXPECT_EQ(ZoneExchange(c.mode, c.zone), c.zoneText);
    EXPECT_EQ(SerialExchange(c.mode, c.serial), c.serialText);
  }
}

constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;

// The rule's corners: a rate of 1 to 240 an hour, from the draw.
TEST(ExchangeTest, SerialIsTheContactsSoFarAtTheDrawnRatePlusOne) {
  // clang-format off
  struct Row { std::int64_t runMs; std::uint32_t draw; std::int64_t serial; };
  constexpr Row kRows[] = {
    {0,                 0,           1},
    {0,                 239,         1},
    {-5,                239,         1},      // a clock that stepped back counts as Start
    {kMinuteMs,         239,         5},      // 240 an hour: 4 in the first minute
    {kHourMs - 1,       0,           1},      // 1 an hour: the first is still to come
    {kHourMs,           0,           2},
    {kHourMs,           239,         241},
    {kHourMs,           240,         2},      // the draw modulo 240
    {24 * kHourMs,      119,         2881},
    {24 * kHourMs,      239,         5761},
    {48 * kHourMs,      239,         11521},
    {48 * kHourMs,      4294967295u, 769},    // (2^32 - 1) % 240 = 15: 16 an hour
  };
  // clang-format on
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::to_string(row.runMs) + " ms, draw " + std::to_string(row.draw));
    EXPECT_EQ(SerialNumber(row.runMs, row.draw), row.serial);
  }
}

// Over a contest's length the serials rise, and most have 1 to 4 digits.
TEST(ExchangeTest, SerialsRiseWithTheRunsTimeAndMostHaveUpToFourDigits) {
  std::mt19937 generator(2026);
  std::map<std::size_t, int> byDigits;
  double previousMean = 0;
  for (std::int64_t hour = 0; hour <= 48; hour += 4) {
    double sum = 0;
    for (int contact = 0; contact < 1000; ++contact) {
      const std::int64_t serial = SerialNumber(hour * kHourMs, generator());
      sum += static_cast<double>(serial);
      ++byDigits[std::to_string(serial).size()];
    }
    EXPECT_GT(sum / 1000, previousMean) << hour << " h";
    previousMean = sum / 1000;
  }
  int upToFour = 0;
  int all = 0;
  for (const auto& [digits, count] : byDigits) {
    all += count;
    if (digits <= 4) upToFour += count;
  }
  EXPECT_GT(upToFour, all * 9 / 10);
  for (std::size_t digits = 1; digits <= 5; ++digits) EXPECT_GT(byDigits[digits], 0) << digits;
}

}  // namespace
