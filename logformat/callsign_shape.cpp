/*
 * Tells callsigns from the other fields of a log by shape alone. The field is cut at each '/', and
 * one part in the form of a base call is enough, but a character other than a letter, digit or '/'
 * rejects the whole field.
 */
#include "logformat/callsign_shape.h"

#include "base/text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsGridLocator(std::string_view field) {
  if (field.size() != 4 && field.size() != 6) return false;
  const auto in = [](char c, char last) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= last; };
  return in(field[0], 'R') && in(field[1], 'R') && IsDigit(field[2]) && IsDigit(field[3]) &&
         (field.size() == 4 || (in(field[4], 'X') && in(field[5], 'X')));
}

// "K1LZ", "9A5Y", "2E0ABC": a letter somewhere before the last digit, and letters after it.
bool IsBaseCall(std::string_view part) {
  if (part.size() < 3 || !IsLetter(part.back())) return false;
  const std::size_t lastDigit = part.find_last_of("0123456789");
  if (lastDigit == std::string_view::npos) return false;
  // This turns away "10A", whose last digit has no letter before it.
  for (std::size_t at = 0; at < lastDigit; ++at) {
    if (IsLetter(part[at])) return true;
  }
  return false;
}

}  // namespace

bool LooksLikeCallsign(std::string_view field) {
  // Grid locators are ruled out first because "FN31IT" would also pass as a base call.
  if (field.empty() || IsGridLocator(field)) return false;
  bool base = false;
  std::size_t start = 0;
  // The extra step at field.size() closes the last part, which has no '/' after it.
  for (std::size_t at = 0; at <= field.size(); ++at) {
    if (at == field.size() || field[at] == '/') {
      base = base || IsBaseCall(field.substr(start, at - start));
      start = at + 1;
    } else if (!IsDigit(field[at]) && !IsLetter(field[at])) {
      return false;
    }
  }
  return base;
}
