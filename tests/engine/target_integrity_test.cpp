/*
 * Checks whether a logger may be typed into, judged by comparing its process's integrity level
 * with our own, and how levels are named in the reason for a refusal. Each row sets both levels in
 * a fake window system and compares the answer of RefusalReason, where no value means no
 * objection. Windows keeps a process from posting input to windows of higher integrity, which is
 * why only a higher or unreadable level is refused.
 */
#include "engine/target_integrity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fake_window_system.h"

namespace {

struct RefusalCase {
  const char* name;
  IntegrityLevel own;
  std::optional<IntegrityLevel> logger;  // nothing: its process cannot be opened
  std::optional<std::string> expected;
};

class RefusalReasonTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalReasonTest, ComparesTheLoggersIntegrityWithOurs) {
  const RefusalCase& c = GetParam();
  FakeWindowSystem windows;
  windows.ownIntegrity = c.own;
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  windows.SetIntegrity(logger, c.logger);
  EXPECT_EQ(RefusalReason(windows, logger), c.expected);
}

// These are the values Windows gives its integrity levels. They are ordered, so a plain comparison
// decides, and medium plus, though close to medium, still counts as above it.
constexpr IntegrityLevel kLow = 0x1000;
constexpr IntegrityLevel kMedium = 0x2000;
constexpr IntegrityLevel kMediumPlus = 0x2100;
constexpr IntegrityLevel kHigh = 0x3000;
constexpr IntegrityLevel kSystem = 0x4000;
// Stands for "no reason to refuse" in the last column. An empty optional in the logger column
// means something else, a level that cannot be read, and is written out there to keep the two
// apart.
constexpr auto kTaken = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Levels, RefusalReasonTest,
    testing::Values(
//              name                           own      logger        -> reason
    RefusalCase{"Equal",                       kMedium, kMedium,      kTaken},
    RefusalCase{"Lower",                       kMedium, kLow,         kTaken},
    RefusalCase{"BothElevated",                kHigh,   kHigh,        kTaken},
    RefusalCase{"ElevatedUsTypeIntoMedium",    kHigh,   kMedium,      kTaken},
    RefusalCase{"HigherIsRefused",             kMedium, kHigh,        "the logger runs at high integrity, above this program's medium"},
    RefusalCase{"OneStepWithinABandIsHigher",  kMedium, kMediumPlus,  "the logger runs at medium plus integrity, above this program's medium"},
    RefusalCase{"SystemAboveHigh",             kHigh,   kSystem,      "the logger runs at system integrity, above this program's high"},
    RefusalCase{"UnreadableCountsAsHigher",    kMedium, std::nullopt, "the logger's integrity level cannot be read"},
    RefusalCase{"UnreadableEvenFromSystem",    kSystem, std::nullopt, "the logger's integrity level cannot be read"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(IntegrityNameTest, NamesEachBandFromItsLowestLevel) {
  EXPECT_EQ(IntegrityName(0), "untrusted");
  // One below low: a name holds from its band's lowest level up to the next band, so values in
  // between need no entry of their own.
  EXPECT_EQ(IntegrityName(0x0FFF), "untrusted");
  EXPECT_EQ(IntegrityName(0x1000), "low");
  EXPECT_EQ(IntegrityName(0x2000), "medium");
  EXPECT_EQ(IntegrityName(0x2100), "medium plus");
  EXPECT_EQ(IntegrityName(0x3000), "high");
  EXPECT_EQ(IntegrityName(0x4000), "system");
  EXPECT_EQ(IntegrityName(0xFFFFFFFF), "system");
}

}  // namespace
