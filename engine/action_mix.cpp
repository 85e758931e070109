/*
 * Reads and writes a mix of action kinds as text such as "contact:90,dupe:10" and picks a kind by
 * weight. Kinds are numbered by their place in kNames, which has to match the values of
 * ActionKind, since names, shares and picks all use that index. A mix that ParseActionMix returns
 * adds up to 100, which PickActionKind relies on.
 */
#include "engine/action_mix.h"

#include <charconv>

namespace {

constexpr std::array<std::string_view, kActionKinds> kNames = {"contact", "corrected", "abandoned",
                                                               "dupe",    "band",      "mode"};

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<int> KindIndex(std::string_view name) {
  for (int i = 0; i < kActionKinds; ++i) {
    if (kNames[i] == name) return i;
  }
  return std::nullopt;
}

std::optional<int> Percentage(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts a minus sign, so "-0" would pass as 0 without the test of the first
  // character.
  if (text.empty() || text.front() == '-' || ec != std::errc() || ptr != end || value > 100) {
    return std::nullopt;
  }
  return value;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace

std::string_view ActionKindName(ActionKind kind) { return kNames[static_cast<int>(kind)]; }

bool ActionMix::ContactOnly() const { return *this == ActionMix{}; }

std::optional<ActionMix> ParseActionMix(std::string_view text, std::string& error) {
  if (Trim(text).empty()) {
    error = "The mix is empty.";
    return std::nullopt;
  }
  ActionMix mix;
  // Kinds the text does not name get 0, whatever a new mix starts with.
  mix.percent.fill(0);
  std::array<bool, kActionKinds> given{};
  int sum = 0;
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    if (item.empty()) {
      error = "The mix has an empty item.";
      return std::nullopt;
    }
    const auto colon = item.find(':');
    const std::string_view name = Trim(item.substr(0, colon));
    const auto kind = KindIndex(name);
    if (!kind) {
      error = "The mix names the unknown kind " + Quoted(name) +
              " (known: contact, corrected, abandoned, dupe, band, mode).";
      return std::nullopt;
    }
    // An item without a colon gets an empty share, which Percentage refuses.
    const std::string_view share =
        colon == std::string_view::npos ? std::string_view() : Trim(item.substr(colon + 1));
    const auto percent = Percentage(share);
    if (!percent) {
      error = "The share of " + Quoted(name) + " in the mix is " + Quoted(share) +
              ", not a whole number from 0 to 100.";
      return std::nullopt;
    }
    // Without this, "contact:50,contact:50" would add up to 100 while the mix held only 50.
    if (given[*kind]) {
      error = "The mix gives the kind " + Quoted(name) + " twice.";
      return std::nullopt;
    }
    given[*kind] = true;
    mix.percent[*kind] = *percent;
    sum += *percent;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (sum != 100) {
    error = "The shares of the mix add up to " + std::to_string(sum) + ", not 100.";
    return std::nullopt;
  }
  return mix;
}

std::string ActionMixText(const ActionMix& mix) {
  std::string text;
  for (int i = 0; i < kActionKinds; ++i) {
    // For a mix that ParseActionMix made, the text without the zero shares still reads back as the
    // same mix.
    if (mix.percent[i] <= 0) continue;
    if (!text.empty()) text += ',';
    text += kNames[i];
    text += ':';
    text += std::to_string(mix.percent[i]);
  }
  return text;
}

ActionKind PickActionKind(const ActionMix& mix, std::uint32_t draw) {
  int roll = static_cast<int>(draw % 100);
  for (int i = 0; i < kActionKinds; ++i) {
    // With contact 70 and corrected 20, a draw of 285 gives roll 85; that is not below 70, so 15
    // remains, which is below 20: corrected.
    if (roll < mix.percent[i]) return static_cast<ActionKind>(i);
    roll -= mix.percent[i];
  }
  // Reached only when the shares add up to less than 100.
  return ActionKind::Contact;
}
