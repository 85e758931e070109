/*
 * The value counts only when from_chars succeeds, reaches the text's end and lands in range.
 */
#include "base/whole_number.h"

#include <charconv>

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t lowest,
                                             std::int64_t highest) {
  std::int64_t value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" parses as 12 but stops at the 'a'.
  if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}
