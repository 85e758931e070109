/*
 * Splits exchange texts into words, to gather a log's exchange fields into one text and to test a
 * typed exchange against it. Both ways go through ForEachWord, so runs of gaps and gaps at either
 * end yield no empty words. The order of the words plays no part in the test.
 */
#include "reconcile/exchange.h"

#include <algorithm>
#include <vector>

#include "base/text.h"

namespace reconcile {

namespace {

bool IsGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Calls take(word) for each word of text.
template <typename Take>
void ForEachWord(std::string_view text, Take take) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsGap(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsGap(text[end])) ++end;
    if (end > at) take(text.substr(at, end - at));
    at = end;
  }
}

bool AllDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), IsAsciiDigit);
}

// A number's digits without its leading zeros; "0" stays.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  // For "000" the search finds nothing and the minimum keeps the last digit, "0". An empty text
  // would have no last digit; AllDigits rules it out.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  return digits.substr(first);
}

bool SameWord(std::string_view typed, std::string_view logged) {
  // Compared as text, so a long run of digits cannot overflow a number.
  if (AllDigits(typed) && AllDigits(logged)) {
    return WithoutLeadingZeros(typed) == WithoutLeadingZeros(logged);
  }
  return EqualsIgnoringAsciiCase(typed, logged);
}

}  // namespace

void AppendExchangeWords(std::string& words, std::string_view value) {
  ForEachWord(value, [&words](std::string_view word) {
    if (!words.empty()) words.push_back(' ');
    words.append(word);
  });
}

bool ExchangeHeld(std::string_view typed, std::string_view logged) {
  // Kept between calls: a log's check weighs hundreds of thousands of exchanges.
  thread_local std::vector<std::string_view> loggedWords;
  loggedWords.clear();
  ForEachWord(logged, [](std::string_view word) { loggedWords.push_back(word); });
  bool held = true;
  // Taking the first match loses nothing: logged words that equal one typed word equal each other
  // too.
  ForEachWord(typed, [&held](std::string_view word) {
    if (!held) return;
    const auto found =
        std::find_if(loggedWords.begin(), loggedWords.end(),
                     [word](std::string_view candidate) { return SameWord(word, candidate); });
    if (found == loggedWords.end()) {
      held = false;
      return;
    }
    *found = loggedWords.back();  // taken: a logged word stands for one typed word
    // Typed "5 5" against logged "05" fails here: the first 5 uses up the only match.
    loggedWords.pop_back();
  });
  return held;
}

}  // namespace reconcile
