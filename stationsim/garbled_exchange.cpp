/*
 * Changes one non-blank character of an exchange, chosen by a running number.
 */
#include "stationsim/garbled_exchange.h"

#include <algorithm>

namespace stationsim {

namespace {

char NextOfItsKind(char c) {
  if (c >= '0' && c <= '9') return c == '9' ? '0' : static_cast<char>(c + 1);
  if (c >= 'A' && c <= 'Z') return c == 'Z' ? 'A' : static_cast<char>(c + 1);
  if (c >= 'a' && c <= 'z') return c == 'z' ? 'a' : static_cast<char>(c + 1);
  return 'X';
}

}  // namespace

std::string GarbleExchange(std::string_view exchange, std::int64_t nth) {
  std::string garbled(exchange);
  const auto count = std::count_if(garbled.begin(), garbled.end(), [](char c) { return c != ' '; });
  if (count == 0) {
    return garbled;
  }
  // "599 05" has 5 characters to choose from, so nth 7 gives 2 and the result "590 05"; the second
  // remainder keeps a negative nth in range.
  auto skip = (nth % count + count) % count;
  for (char& c : garbled) {
    // Blanks do not use up skip, because the left test fails first.
    if (c != ' ' && skip-- == 0) {
      c = NextOfItsKind(c);
      break;
    }
  }
  return garbled;
}

}  // namespace stationsim
