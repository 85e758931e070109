#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a Monkey does when a contact falls due. Contact is the clean entry; the others are the
// slips and moves of a real operator. Each takes the place of one contact in the Monkey's chain.
enum class ActionKind { Contact, Corrected, Abandoned, Dupe, Band, Mode };

inline constexpr int kActionKinds = 6;

// "contact", "corrected", "abandoned", "dupe", "band", "mode".
std::string_view ActionKindName(ActionKind kind);

// The share of each kind in percent, by ActionKind, summing to 100.
struct ActionMix {
  std::array<int, kActionKinds> percent{100, 0, 0, 0, 0, 0};
  // contact:100: no kind is drawn, so a seed types what it typed before mixes existed.
  bool ContactOnly() const;
  bool operator==(const ActionMix&) const = default;
};

// Reads "contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2" (kinds in any order, a kind left
// out has 0, blanks around items allowed). On a fault returns nothing and sets error to one
// sentence naming it.
std::optional<ActionMix> ParseActionMix(std::string_view text, std::string& error);

// The kinds above 0 in ActionKind order: "contact:80,corrected:8,...".
std::string ActionMixText(const ActionMix& mix);

// The kind a draw of the generator picks: the value modulo 100 falls into the kinds' shares laid
// end to end in ActionKind order.
ActionKind PickActionKind(const ActionMix& mix, std::uint32_t draw);
