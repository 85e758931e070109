/*
 * Converts settings between their INI text and typed values. Numbers and flags get a value from
 * whatever text is there, while a seed or a window place must match its format in full or gives
 * nothing.
 */
#include "settings/setting_values.h"

#include "base/scan_integer.h"

std::int32_t ParseSettingInt(std::string_view text) { return ScanInteger(text).value_or(0); }

std::int32_t ParseSettingBool(std::string_view text) { return text == "0" ? 0 : 1; }

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so value is below 2^32 before the next multiplication and cannot
    // overflow 64 bits. "4294967295" passes; "4294967296" fails at its last digit.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string FormatSettingInt(std::int32_t value) { return std::to_string(value); }

namespace {

// An optional minus and one to six digits, all of text.
std::optional<std::int32_t> ParsePlaceNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = negative ? text.substr(1) : text;
  // A lone minus leaves no digits and fails here. Six digits reach at most 999999, which fits an
  // int32 with either sign.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  std::int32_t numbers[4] = {};
  for (std::int32_t& number : numbers) {
    const std::size_t comma = text.find(',');
    const auto parsed = ParsePlaceNumber(text.substr(0, comma));
    if (!parsed) return std::nullopt;
    number = *parsed;
    const bool last = &number == &numbers[3];
    // The first three numbers need a comma after them and the fourth must have none: "1,2,3" fails
    // at its third number, "1,2,3,4," at its fourth.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    text.remove_prefix(last ? text.size() : comma + 1);
  }
  const WindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3]};
  if (place.width < 1 || place.height < 1) return std::nullopt;
  return place;
}

std::string FormatWindowPlace(const WindowPlace& place) {
  return std::to_string(place.left) + "," + std::to_string(place.top) + "," +
         std::to_string(place.width) + "," + std::to_string(place.height);
}
