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
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string FormatSettingInt(std::int32_t value) { return std::to_string(value); }
