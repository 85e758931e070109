/*
 * Checks the helpers for trimming, ASCII case and digit grouping, above all that they leave alone
 * what they are not meant to touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

namespace {

TEST(TextTest, TrimmingTakesOnlyTheGivenCharactersAtTheEnds) {
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> blanks = {
      {"  K1ABC ", "K1ABC"},
      {"K1 ABC",   "K1 ABC"},
      {"   ",      ""},
      {"",         ""},
      {"\tK1\r",   "\tK1\r"},
  };
  // clang-format on
  for (const auto& [text, trimmed] : blanks) {
    EXPECT_EQ(TrimBlanks(text), trimmed) << text;
  }
  EXPECT_EQ(Trim("\t\r\n K1 \v\f", " \t\n\v\f\r"), "K1");
  EXPECT_EQ(Trim("xxAxBxx", "x"), "AxB");
}

TEST(TextTest, CaseFoldingTouchesAsciiLettersOnly) {
  // The characters @, [, ` and { stand directly beside the letter ranges, so a range test that is
  // off by one would change them.
  EXPECT_EQ(AsciiUpper("k1abc/p az@[`{"), "K1ABC/P AZ@[`{");
  EXPECT_EQ(AsciiUpper(std::string("\xE9\xFF\0a", 4)), std::string("\xE9\xFF\0A", 4));
  EXPECT_EQ(AsciiLower('A'), 'a');
  EXPECT_EQ(AsciiLower('Z'), 'z');
  EXPECT_EQ(AsciiLower('@'), '@');
  EXPECT_EQ(AsciiLower('['), '[');
  EXPECT_EQ(AsciiLower('\xC9'), '\xC9');
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('`'), '`');
  EXPECT_TRUE(EqualsIgnoringAsciiCase("Qso_Date", "QSO_DATE"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("CALL", "CAL"));
  // These two differ by 0x20, as the two cases of a letter do, so comparing with that bit masked
  // out would wrongly match them. The next pair does the same above 7 bits.
  EXPECT_FALSE(EqualsIgnoringAsciiCase("@", "`"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9", "\xE9"));
}

TEST(TextTest, GroupsThousands) {
  EXPECT_EQ(GroupedThousands(0), "0");
  EXPECT_EQ(GroupedThousands(999), "999");
  EXPECT_EQ(GroupedThousands(1000), "1,000");
  EXPECT_EQ(GroupedThousands(3412), "3,412");
  EXPECT_EQ(GroupedThousands(1234567), "1,234,567");
}

}  // namespace
