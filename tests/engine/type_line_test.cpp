/*
 * Checks what TypeLine does with one line of text by letting it post into fake logger windows,
 * then reading back the characters received, the pauses taken and the notes the owner got. The
 * first suite covers lines that are delivered or find no logger; the second runs a table of
 * loggers that refuse the line or part of it. Tests share one fixture whose monkey is STN1, and
 * the tag in a window's title decides whether that monkey may type there, so the window is opened
 * before TypeLine is called.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/monkey.h"
#include "engine/type_line.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_window_system.h"

namespace {

class TypeLineTest : public testing::Test {
 protected:
  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  // Must stay below windows and owner: members are built in declaration order, and the monkey's
  // constructor takes both.
  Monkey monkey{owner, windows, "STN1"};
};

TEST_F(TypeLineTest, PostsTheTextThenEnterThenPauses100Ms) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  TypeLine(monkey, "CLEARLOGNOW", TypingEvent::Command);
  EXPECT_EQ(windows.Received(logger), "CLEARLOGNOW\r");
  ASSERT_EQ(windows.pauses.size(), 1u);
  EXPECT_EQ(windows.pauses[0].milliseconds, 100);
  // The 11 letters of CLEARLOGNOW and the Enter make 12 posts, so the one pause comes after the
  // whole line, not between characters.
  EXPECT_EQ(windows.pauses[0].postsBefore, 12u);
  const std::vector<FakeMonkeyOwner::Note> noted = {{"STN1", TypingEvent::Command, "CLEARLOGNOW"}};
  EXPECT_EQ(owner.notes, noted);
}

TEST_F(TypeLineTest, EmptyTextIsALoneEnter) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  TypeLine(monkey, "", TypingEvent::Command);
  EXPECT_EQ(windows.Received(logger), "\r");
  // An empty line is still a delivered line, so it gets its pause like any other.
  EXPECT_EQ(windows.pauses.size(), 1u);
}

TEST_F(TypeLineTest, NoLoggerMeansNothingPostedNoPauseNoReport) {
  // This window belongs to another station. Text meant for STN1 must not land in it.
  windows.Open("TL - Contest [STN2]");
  TypeLine(monkey, "20", TypingEvent::Band);
  EXPECT_TRUE(windows.posts.empty());
  EXPECT_TRUE(windows.pauses.empty());
  EXPECT_TRUE(owner.lines.empty());
  EXPECT_TRUE(owner.notes.empty());
}

TEST_F(TypeLineTest, AStaleHandleIsReplacedByTheNewLoggerWithTheSameTag) {
  const WindowHandle old = windows.Open("TL - Contest [STN1]");
  TypeLine(monkey, "SSB", TypingEvent::Command);
  // The first line left this handle in the monkey. Closing the window makes it stale, so the
  // second line has to search again by tag.
  windows.Close(old);
  const WindowHandle reopened = windows.Open("TL - Contest [STN1]");
  TypeLine(monkey, "CW", TypingEvent::Command);
  EXPECT_EQ(windows.Received(reopened), "CW\r");
  EXPECT_EQ(monkey.m_hTarget, reopened);
}

TEST_F(TypeLineTest, ALiveTargetIsUsedWithoutSearching) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  TypeLine(monkey, "40", TypingEvent::Command);
  TypeLine(monkey, "CW", TypingEvent::Command);
  // Two lines cost one search: the second finds the target still live and skips the enumeration.
  EXPECT_EQ(windows.enumerations, 1);
  EXPECT_EQ(windows.Received(logger), "40\rCW\r");
}

TEST_F(TypeLineTest, LeavesTheMonkeysActivityAlone) {
  windows.Open("TL - Contest [STN1]");
  // An arbitrary due time, set so that a change made by TypeLine would show in the check below.
  monkey.m_dueMs = 17000;
  TypeLine(monkey, "160", TypingEvent::Command);
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_EQ(monkey.m_dueMs, 17000);
  EXPECT_TRUE(monkey.m_strPending.empty());
  EXPECT_TRUE(owner.statuses.empty());
}

}  // namespace

namespace {

using Notes = std::vector<FakeMonkeyOwner::Note>;

// A line typed into a logger that may not, or cannot, take it.
struct TypeLineRefusalCase {
  const char* name;
  // No value means that the level cannot be read, which is refused just as a level above our own
  // is.
  std::optional<IntegrityLevel> integrity;
  bool hung;
  std::optional<std::size_t> acceptedPosts;  // posts taken before the rest are refused
  const char* expectedReceived;
  Notes expectedNotes;
  // False expects the monkey's target to be cleared to 0. In the table only the hung logger stays
  // the target.
  bool keepsTheTarget;
};

// Adds only WithParamInterface, because TypeLineTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class TypeLineRefusalTest : public TypeLineTest,
                            public testing::WithParamInterface<TypeLineRefusalCase> {};

TEST_P(TypeLineRefusalTest, NotesWhyAndDoesNotPause) {
  const TypeLineRefusalCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  windows.SetIntegrity(logger, c.integrity);
  windows.SetHung(logger, c.hung);
  windows.LimitPosts(logger, c.acceptedPosts);
  TypeLine(monkey, "SSB", TypingEvent::Mode);
  EXPECT_EQ(windows.Received(logger), c.expectedReceived);
  EXPECT_EQ(owner.notes, c.expectedNotes);
  // Holds even for EnterRefused, where all three letters of SSB arrive: without the Enter the line
  // is not delivered, and no pause follows.
  EXPECT_TRUE(windows.pauses.empty());
  EXPECT_TRUE(owner.lines.empty());
  EXPECT_EQ(monkey.m_hTarget, c.keepsTheTarget ? logger : 0u);
}

constexpr std::optional<IntegrityLevel> kMedium = 0x2000;
// In the rows with no limit an empty received text proves that the refusal came before the first
// post, not from a failed one.
constexpr std::optional<std::size_t> kNoLimit = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Loggers, TypeLineRefusalTest,
    testing::Values(
//                      name                   integrity     hung   accepted -> received notes                                                                                            keeps target
    TypeLineRefusalCase{"Elevated",            0x3000,       false, kNoLimit,   "",      {{"STN1", TypingEvent::Refused, "mode SSB: the logger runs at high integrity, above this program's medium"}}, false},
    TypeLineRefusalCase{"Unreadable",          std::nullopt, false, kNoLimit,   "",      {{"STN1", TypingEvent::Refused, "mode SSB: the logger's integrity level cannot be read"}},                   false},
    TypeLineRefusalCase{"Hung",                kMedium,      true,  kNoLimit,   "",      {{"STN1", TypingEvent::Refused, "mode SSB: the logger is not responding"}},                                  true},
    TypeLineRefusalCase{"FirstPostRefused",    kMedium,      false, 0,          "",      {{"STN1", TypingEvent::Undelivered, "mode SSB;delivered="}},                                            false},
    TypeLineRefusalCase{"RefusedMidLine",      kMedium,      false, 2,          "SS",    {{"STN1", TypingEvent::Undelivered, "mode SSB;delivered=SS"}},                                          false},
    TypeLineRefusalCase{"EnterRefused",        kMedium,      false, 3,          "SSB",   {{"STN1", TypingEvent::Undelivered, "mode SSB;delivered=SSB"}},                                         false}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
