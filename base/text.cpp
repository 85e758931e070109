/*
 * Trims, folds and formats text by ASCII rules, independent of the locale. The trims return views
 * into the caller's text, so that must outlive them; the other text results are new strings.
 */
#include "base/text.h"

#include <algorithm>

std::string_view Trim(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) {
    return {};
  }
  // A character to keep exists here, so the backward search cannot fail.
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// A loop: called for every field of a log, where Trim's search of a set costs more.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = AsciiUpper(c);
  }
  return upper;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (AsciiLower(a[at]) != AsciiLower(b[at])) {
      return false;
    }
  }
  return true;
}

std::string GroupedThousands(std::int64_t number) {
  std::string digits = std::to_string(number);
  // 1234567 becomes 1234,567 and then 1,234,567; the digit test stops -123 from turning into
  // -,123.
  for (std::size_t at = digits.size(); at > 3 && IsAsciiDigit(digits[at - 4]); at -= 3) {
    digits.insert(at - 3, 1, ',');
  }
  return digits;
}
