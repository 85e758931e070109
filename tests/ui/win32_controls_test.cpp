// The log pane's edit-control update against a real edit control.
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes a new multi-line edit control for a test and reads its text, view and scroll bar back from
// Windows, so CutAndAppend is judged by the control's own state.
class CutAndAppendTest : public testing::Test {
 protected:
  void SetUp() override {
    m_pane = CreateWindowExA(
        0, "EDIT", "",
        WS_OVERLAPPEDWINDOW | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 300,
        120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_pane, nullptr);
    ShowWindow(m_pane, SW_SHOWNOACTIVATE);
  }

  void TearDown() override { DestroyWindow(m_pane); }

  void Append(std::size_t cut, const std::string& text) {
    CutAndAppend(m_pane, TextLength(m_pane), cut, text);
  }

  std::string Text() const {
    // One more than the length, because GetWindowTextA writes a closing zero; its return value
    // leaves that zero out, and the resize drops it.
    std::string text(TextLength(m_pane) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(m_pane, text.data(), static_cast<int>(text.size()))));
    return text;
  }

  int FirstVisibleLine() const {
    return static_cast<int>(SendMessageA(m_pane, EM_GETFIRSTVISIBLELINE, 0, 0));
  }

  // The scroll bar as the user sees it must agree with the view.
  void ExpectBarFollowsView() const {
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(m_pane, SB_VERT, &bar));
    EXPECT_EQ(bar.nPos, FirstVisibleLine());
    // Positions start at 0, so with 41 lines the last is 40.
    EXPECT_EQ(bar.nMax, SendMessageA(m_pane, EM_GETLINECOUNT, 0, 0) - 1);
  }

  HWND m_pane = nullptr;
};

std::string Lines(int first, int count) {
  std::string text;
  for (int line = first; line < first + count; ++line) {
    text += "\r\n[STN" + std::to_string(line) + "] Typing K1ABC...";
  }
  return text;
}

TEST_F(CutAndAppendTest, AppendsAndCutsWithViewAndBarAtTheEnd) {
  Append(0, "first");
  Append(0, Lines(1, 40));
  EXPECT_EQ(Text(), "first" + Lines(1, 40));
  ExpectBarFollowsView();
  EXPECT_GT(FirstVisibleLine(), 30);

  const std::size_t cut = std::string("first").size() + Lines(1, 10).size();
  Append(cut, Lines(41, 5));
  EXPECT_EQ(Text(), Lines(11, 35));
  ExpectBarFollowsView();

  // A cut longer than the text takes out the whole text and no more.
  Append(Text().size() + 100, "alone");
  EXPECT_EQ(Text(), "alone");
  ExpectBarFollowsView();
}

TEST_F(CutAndAppendTest, BarFollowsScrollsAfterAnUpdate) {
  // The update leaves the control as it found it: a later scroll moves the bar with the view.
  Append(0, "first" + Lines(1, 40));
  // A negative count scrolls up, here twenty lines back from the end.
  SendMessageA(m_pane, EM_LINESCROLL, 0, -20);
  EXPECT_LT(FirstVisibleLine(), 25);
  ExpectBarFollowsView();
}

}  // namespace
