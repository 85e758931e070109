/*
 * Turns the texts of durations, rates and steps into numbers, and seconds back into text. The
 * parsers return nothing for a bad text and set problem, which they leave untouched on success.
 * ParseSteps cuts its text at the commas and hands the halves of each step to ParseRate and
 * ParseDuration, putting the step's number and text before the fault they report.
 */
#include "ui/command_line.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "base/whole_number.h"
#include "data/choice_tables.h"

// The values of the command line's options of time and rate, and their texts.

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

}  // namespace

std::string RateForms() {
  std::string items;
  for (const char* item : kRateItems) {
    if (!items.empty()) items += ", ";
    items += item;
  }
  return "the rate is an item of the list (" + items + "), its number such as 450, or random";
}

std::optional<std::int64_t> ParseDuration(std::string_view text, std::string& problem) {
  constexpr std::array<std::pair<char, std::int64_t>, 3> kUnits = {
      {{'h', 60 * 60}, {'m', 60}, {'s', 1}}};
  std::int64_t seconds = 0;
  std::size_t unit = 0;  // the first unit still allowed
  std::size_t at = 0;
  bool valid = !text.empty();
  while (valid && at < text.size()) {
    const std::size_t digits = text.find_first_not_of("0123456789", at);
    const auto number = ParseWholeNumber(text.substr(at, digits - at), 0, kMaxDurationSeconds);
    // Units only move forward, which enforces their order and forbids repeats. "1h30m" takes h,
    // then m, for 3600 + 1800 = 5400; in "30m1h" the h is sought after m, none is left and the
    // text is refused.
    while (digits != std::string_view::npos && unit < kUnits.size() &&
           kUnits[unit].first != AsciiLower(text[digits])) {
      ++unit;
    }
    // A number without a unit, such as "45", leaves digits at npos and fails here.
    valid = number && digits != std::string_view::npos && unit < kUnits.size();
    if (valid) {
      seconds += *number * kUnits[unit].second;
      valid = seconds <= kMaxDurationSeconds;
      ++unit;
      at = digits + 1;
    }
  }
  if (valid && seconds >= 1) return seconds;
  problem = kDurationForms;
  return std::nullopt;
}

std::optional<int> ParseRate(std::string_view text, std::string& problem) {
  for (std::size_t index = 0; index < kRateItems.size(); ++index) {
    const std::string_view item = kRateItems[index];
    const std::string_view number = item.substr(0, item.find(' '));
    // The first item matches by its full text only; a later one also by the part before its blank.
    if (EqualsIgnoringAsciiCase(text, item) || (index > 0 && text == number)) {
      return static_cast<int>(index);
    }
  }
  problem = RateForms();
  return std::nullopt;
}

std::optional<std::vector<RateStep>> ParseSteps(std::string_view text, std::string& problem) {
  std::vector<RateStep> steps;
  std::int64_t total = 0;
  std::size_t at = 0;
  while (true) {
    // The last step has no comma and ends at the text's end. A trailing comma therefore makes an
    // empty step, which is refused for its missing colon.
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view step = text.substr(at, comma - at);
    const std::string name = "step " + std::to_string(steps.size() + 1);
    const std::size_t colon = step.rfind(':');
    if (colon == std::string_view::npos) {
      problem = name + " " + Quoted(step) + " is not RATE:DURATION; " + std::string(kStepForms);
      return std::nullopt;
    }
    std::string detail;
    const auto rate = ParseRate(step.substr(0, colon), detail);
    const auto seconds = rate ? ParseDuration(step.substr(colon + 1), detail) : std::nullopt;
    if (!seconds) {
      problem = name + " " + Quoted(step) + ": " + detail;
      return std::nullopt;
    }
    // Checked at every step, so the total stays far from overflowing.
    total += *seconds;
    if (total > kMaxDurationSeconds) {
      problem = "the steps last more than 1000h together";
      return std::nullopt;
    }
    steps.push_back({*rate, *seconds});
    if (comma == text.size()) return steps;
    at = comma + 1;
  }
}

std::string FormatDuration(std::int64_t seconds) {
  const std::array<std::pair<std::int64_t, const char*>, 3> parts = {
      {{seconds / 3600, " h"}, {seconds / 60 % 60, " min"}, {seconds % 60, " s"}}};
  std::string text;
  for (const auto& [count, unit] : parts) {
    if (count == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(count) + unit;
  }
  // Zero parts are skipped, so 0 seconds would otherwise give an empty text.
  return text.empty() ? "0 s" : text;
}
