/*
 * Reads a leading decimal number in 64-bit arithmetic, then clamps it to 32 bits.
 */
#include "base/scan_integer.h"

#include <limits>

#include "base/text.h"

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::int32_t> ScanInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  // Noted before the next line steps past the sign; just one is taken, so +-5 gives nothing.
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;

  // The magnitude stops growing once it is past every 32-bit value, so it cannot overflow.
  constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
  if (at >= text.size() || !IsAsciiDigit(text[at])) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
    // Further digits are still passed over, yet the magnitude stays below ten times 2^32.
    if (magnitude < kPastRange) magnitude = magnitude * 10 + (text[at] - '0');
  }

  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::int64_t value = negative ? -magnitude : magnitude;
  // So -2147483649 becomes -2147483648, and 4294967296 becomes 2147483647.
  return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}
