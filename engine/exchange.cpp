/*
 * Builds the text typed after a callsign, a signal report chosen by mode and then a zone or a
 * serial number worked out from the run's time and a draw, and turns exchange kinds into names and
 * back.
 */
#include "engine/exchange.h"

#include <algorithm>
#include <array>

namespace {

// In ExchangeKind order: both name functions use the position as the enum's value.
constexpr std::array<std::string_view, 3> kExchangeNames = {"none", "zone", "serial"};
constexpr std::array<std::string_view, 5> kPhoneModes = {"SSB", "USB", "LSB", "FM", "AM"};

constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::uint32_t kFastestRatePerHour = 240;

}  // namespace

std::string_view ExchangeKindName(ExchangeKind kind) {
  return kExchangeNames[static_cast<int>(kind)];
}

std::optional<ExchangeKind> ParseExchangeKind(std::string_view name) {
  for (std::size_t i = 0; i < kExchangeNames.size(); ++i) {
    if (kExchangeNames[i] == name) return static_cast<ExchangeKind>(i);
  }
  return std::nullopt;
}

std::string_view SignalReport(std::string_view mode) {
  return std::ranges::find(kPhoneModes, mode) != kPhoneModes.end() ? "59" : "599";
}

std::string ZoneExchange(std::string_view mode, int zone) {
  std::string exchange(SignalReport(mode));
  if (zone < 1 || zone > 40) return exchange;
  exchange += ' ';
  if (zone < 10) exchange += '0';
  exchange += std::to_string(zone);
  return exchange;
}

std::int64_t SerialNumber(std::int64_t runMs, std::uint32_t draw) {
  const std::int64_t rate = draw % kFastestRatePerHour + 1;
  // Division rounds down to whole contacts: a draw of 239 gives 240 an hour, so 90,000 ms make 6
  // contacts and serial 7.
  return 1 + rate * std::max<std::int64_t>(runMs, 0) / kMsPerHour;
}

std::string SerialExchange(std::string_view mode, std::int64_t serial) {
  std::string exchange(SignalReport(mode));
  exchange += ' ';
  exchange += std::to_string(serial);
  return exchange;
}
