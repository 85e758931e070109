/*
 * Checks how a mix of action kinds is read from text, written back and used to pick a kind by its
 * share. One table holds good and faulty mixes for a single parameterised test, and an empty error
 * marks a row as good. A good mix also has to survive being written and read again. The plain
 * tests after it build mixes straight from arrays, whose places stand for contact, corrected,
 * abandoned, dupe, band and mode, in that order.
 */
#include "engine/action_mix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Mixes as a user writes them: what each reads as, or the sentence naming its fault.
struct MixCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  // Only a view: it is good for string literals, while a row built from a temporary string would
  // be left dangling.
  std::string_view text;
  // Faulty rows give {}, which is all zeros and is not compared.
  std::array<int, kActionKinds> percent;  // when good
  std::string_view error;                 // empty when good
};

// Without this, GoogleTest would print a failing row as raw bytes. It has to stay in the namespace
// of MixCase to be found.
void PrintTo(const MixCase& row, std::ostream* out) { *out << row.name; }

class ParseActionMixTest : public testing::TestWithParam<MixCase> {};

TEST_P(ParseActionMixTest, ReadsOrNamesTheFault) {
  const MixCase& c = GetParam();
  std::string error;
  const auto mix = ParseActionMix(c.text, error);
  if (c.error.empty()) {
    ASSERT_TRUE(mix.has_value()) << error;
    EXPECT_EQ(mix->percent, c.percent);
    // Written again, it reads as the same mix.
    std::string again;
    // Both sides are optionals, so a text that fails to read again compares unequal and fails the
    // test instead of being dereferenced. "contact:100,dupe:0" comes back as "contact:100", which
    // is the same mix because a kind left out has a share of zero.
    EXPECT_EQ(ParseActionMix(ActionMixText(*mix), again), mix);
  } else {
    EXPECT_FALSE(mix.has_value());
    // Where a mix has several faults, the sentence shows which is named. "contact:110,dupe:-10"
    // adds up to 100 and has two bad shares, and the first one is reported.
    EXPECT_EQ(error, c.error);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Mixes, ParseActionMixTest, testing::Values(
  MixCase{"ContactOnly",      "contact:100",                                               {100, 0, 0, 0, 0, 0}, ""},
  MixCase{"AllKinds",         "contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2",   {80, 8, 4, 4, 2, 2},  ""},
  MixCase{"AnyOrder",         "mode:10,contact:90",                                        {90, 0, 0, 0, 0, 10}, ""},
  MixCase{"Blanks",           "  contact : 50 ,\tdupe:50  ",                               {50, 0, 0, 50, 0, 0}, ""},
  MixCase{"NoContact",        "band:100",                                                  {0, 0, 0, 0, 100, 0}, ""},
  MixCase{"ZeroShare",        "contact:100,dupe:0",                                        {100, 0, 0, 0, 0, 0}, ""},
  MixCase{"Empty",            "",                      {}, "The mix is empty."},
  MixCase{"Blank",            "   ",                   {}, "The mix is empty."},
  MixCase{"EmptyItem",        "contact:100,",          {}, "The mix has an empty item."},
  MixCase{"UnknownKind",      "contact:90,qsy:10",     {}, "The mix names the unknown kind \"qsy\" (known: contact, corrected, abandoned, dupe, band, mode)."},
  MixCase{"KindInCapitals",   "Contact:100",           {}, "The mix names the unknown kind \"Contact\" (known: contact, corrected, abandoned, dupe, band, mode)."},
  MixCase{"NoShare",          "contact",               {}, "The share of \"contact\" in the mix is \"\", not a whole number from 0 to 100."},
  MixCase{"Fraction",         "contact:99.5,dupe:0.5", {}, "The share of \"contact\" in the mix is \"99.5\", not a whole number from 0 to 100."},
  MixCase{"Negative",         "contact:110,dupe:-10",  {}, "The share of \"contact\" in the mix is \"110\", not a whole number from 0 to 100."},
  MixCase{"Sign",             "contact:+100",          {}, "The share of \"contact\" in the mix is \"+100\", not a whole number from 0 to 100."},
  MixCase{"MinusZero",        "contact:100,dupe:-0",   {}, "The share of \"dupe\" in the mix is \"-0\", not a whole number from 0 to 100."},
  MixCase{"Huge",             "contact:99999999999",   {}, "The share of \"contact\" in the mix is \"99999999999\", not a whole number from 0 to 100."},
  MixCase{"Twice",            "contact:50,contact:50", {}, "The mix gives the kind \"contact\" twice."},
  MixCase{"Short",            "contact:80,dupe:10",    {}, "The shares of the mix add up to 90, not 100."},
  MixCase{"Over",             "contact:100,band:1",    {}, "The shares of the mix add up to 101, not 100."}),
  [](const testing::TestParamInfo<MixCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(ActionMixTest, TextListsTheKindsAboveZeroInOrder) {
  EXPECT_EQ(ActionMixText(ActionMix{}), "contact:100");
  // The order is that of the kinds and not of the shares: mode comes last with its 90.
  EXPECT_EQ(ActionMixText({{0, 8, 0, 0, 2, 90}}), "corrected:8,band:2,mode:90");
  EXPECT_EQ(ActionMixText({{80, 8, 4, 4, 2, 2}}),
            "contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2");
}

TEST(ActionMixTest, ContactOnlyIsTheDefault) {
  EXPECT_TRUE(ActionMix{}.ContactOnly());
  EXPECT_FALSE(ActionMix({{99, 1, 0, 0, 0, 0}}).ContactOnly());
  EXPECT_EQ(ActionKindName(ActionKind::Contact), "contact");
  EXPECT_EQ(ActionKindName(ActionKind::Abandoned), "abandoned");
  EXPECT_EQ(ActionKindName(ActionKind::Mode), "mode");
}

TEST(ActionMixTest, DrawPicksByShare) {
  const ActionMix mix{{80, 8, 4, 4, 2, 2}};
  std::array<int, kActionKinds> picked{};
  // A thousand draws in a row hold every remainder of 100 exactly ten times, so the counts are ten
  // times the shares with no tolerance needed.
  for (std::uint32_t draw = 0; draw < 1000; ++draw) {
    ++picked[static_cast<int>(PickActionKind(mix, draw))];
  }
  EXPECT_EQ(picked, (std::array<int, kActionKinds>{800, 80, 40, 40, 20, 20}));
  // The shares lie end to end: contact takes 0 to 79, corrected 80 to 87, and so on up to mode
  // with 98 and 99. These draws sit on the borders, where an off-by-one would show.
  EXPECT_EQ(PickActionKind(mix, 79), ActionKind::Contact);
  EXPECT_EQ(PickActionKind(mix, 80), ActionKind::Corrected);
  EXPECT_EQ(PickActionKind(mix, 99), ActionKind::Mode);
  // A draw of 0 must pass over the kinds with a share of zero, although contact comes first.
  EXPECT_EQ(PickActionKind(ActionMix{{0, 0, 0, 0, 100, 0}}, 0), ActionKind::Band);
}

}  // namespace
