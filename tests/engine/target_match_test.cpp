/*
 * Checks how a monkey finds its logger window by title. The first tests call TitleMatchesTag
 * directly with titles and tags; the FindTarget tests then open fake windows and look at which
 * handle ends up in m_hTarget, where 0 means none. The fake also counts titles read and searches
 * made, so the tests can tell that a search stops early or is not made at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/monkey.h"
#include "engine/target_match.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_window_system.h"

namespace {

struct TitleCase {
  const char* title;
  bool matches;
};

class TitleMatchesStation1Test : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleMatchesStation1Test, ForTagSTN1) {
  EXPECT_EQ(TitleMatchesTag(GetParam().title, "[STN1]"), GetParam().matches) << GetParam().title;
}

// A match starts with "TL - " and ends with the tag, or with the tag's key, " op:" and at least
// one character before the bracket. Case counts throughout, and a second bracketed part before or
// after the tag spoils the match.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleMatchesStation1Test,
    testing::Values(TitleCase{"TL - Contest [STN1]", true}, TitleCase{"TL - [STN1]", true},
                    TitleCase{"TL - Contest [STN1 op:XYZ]", true},
                    TitleCase{"TL - [STN1 op:X]", true}, TitleCase{"TL - [STN1 op:]", false},
                    TitleCase{"TL - Contest [STN10]", false},
                    TitleCase{"TL - Contest [STN10 op:XYZ]", false},
                    TitleCase{"TL - Contest [STN1] (backup)", false},
                    TitleCase{"TL - Contest [STN1] [backup]", false},
                    TitleCase{"TL - Contest [STN1 OP:XYZ]", false},
                    TitleCase{"TL - [STN10] [STN1]", false}, TitleCase{"TL-Contest [STN1]", false},
                    TitleCase{"Logger TL - [STN1]", false}, TitleCase{"tl - Contest [STN1]", false},
                    TitleCase{"TL - Contest [stn1]", false}, TitleCase{"", false}));

TEST(TitleMatchesTagTest, LongerKeyIsNotFoundInShorterTag) {
  EXPECT_FALSE(TitleMatchesTag("TL - Contest [STN1]", "[STN10]"));
  EXPECT_TRUE(TitleMatchesTag("TL - Contest [STN10]", "[STN10]"));
}

TEST(TitleMatchesTagTest, TagsBeyondThirtyTwoCharactersMatchOnTheirWholeKey) {
  // Both tags have 43 characters and differ only in the 42nd, so a comparison cut off at 32 would
  // take one for the other.
  const std::string tag = std::string(1, '[').append(40, 'N').append("1]");
  const std::string other = std::string(1, '[').append(40, 'N').append("2]");
  EXPECT_TRUE(TitleMatchesTag("TL - X " + tag, tag));
  EXPECT_FALSE(TitleMatchesTag("TL - X " + other, tag));
  EXPECT_TRUE(TitleMatchesTag("TL - X " + tag.substr(0, tag.size() - 1) + " op:ME]", tag));
}

class FindTargetTest : public testing::Test {
 protected:
  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  Monkey monkey{owner, windows, "STN1"};
};

TEST_F(FindTargetTest, TakesTheFirstMatchAndStopsThere) {
  windows.Open("Notepad");
  const WindowHandle first = windows.Open("TL - A [STN1]");
  windows.Open("TL - B [STN1 op:JO]");
  windows.Open("TL - C [STN2]");
  monkey.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, first);
  // Notepad and the first match are read; the second window that would match is not.
  EXPECT_EQ(windows.titlesRead, 2);
  EXPECT_TRUE(owner.lines.empty());
}

TEST_F(FindTargetTest, ClearsTheTargetWhenNothingMatches) {
  monkey.m_hTarget = windows.Open("TL - Contest [STN2]");
  monkey.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, 0u);
}

TEST_F(FindTargetTest, SeesOnlyTheFirst255CharactersOfATitle) {
  // The prefix and dots fill all 255 characters, so the tag is cut off entirely. With 244 dots
  // below, 5 + 244 + 6 makes exactly 255 and the tag just fits.
  windows.Open("TL - " + std::string(250, '.') + "[STN1]");
  monkey.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, 0u);
  const WindowHandle shortTitle = windows.Open("TL - " + std::string(244, '.') + "[STN1]");
  monkey.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, shortTitle);
}

TEST_F(FindTargetTest, MonkeysWithEqualTagsShareTheFirstMatch) {
  Monkey twin{owner, windows, "STN1"};
  const WindowHandle first = windows.Open("TL - A [STN1]");
  windows.Open("TL - B [STN1]");
  monkey.FindTarget();
  twin.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, first);
  EXPECT_EQ(twin.m_hTarget, first);
}

TEST_F(FindTargetTest, RetargetWithTheSameNameSearchesNothing) {
  // A matching window is open and the target still unset, so a search would show in both checks.
  windows.Open("TL - A [STN1]");
  monkey.Retarget("STN1");
  EXPECT_EQ(windows.enumerations, 0);
  EXPECT_EQ(monkey.m_hTarget, 0u);
}

TEST_F(FindTargetTest, RetargetWithANewNameReplacesTheTagAndSearchesAtOnce) {
  const WindowHandle stale = windows.Open("TL - A [STN1]");
  monkey.m_hTarget = stale;
  const WindowHandle station7 = windows.Open("TL - A [RUN7]");
  monkey.Retarget("RUN7");
  EXPECT_EQ(monkey.m_strTag, "[RUN7]");
  EXPECT_EQ(monkey.m_hTarget, station7);
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_TRUE(owner.lines.empty());

  // No window carries this tag, so the handle found for RUN7 must not survive the change of name.
  monkey.Retarget("NONE");
  EXPECT_EQ(monkey.m_hTarget, 0u);
}

}  // namespace
