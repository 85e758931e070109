// The log pane against a real edit control.
#include "ui/win32_log_pane.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/win32_controls.h"

namespace {

// Each test gets its own top-level edit control with a LogPane attached, appends through the pane,
// then reads text, scroll position and scroll bar back from the control itself. The tests compare
// updates marked as part of a run (moreToCome true) with the one that ends it.
class LogPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    m_pane = CreateWindowExA(
        0, "EDIT", "",
        WS_OVERLAPPEDWINDOW | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 300,
        120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_pane, nullptr);
    ShowWindow(m_pane, SW_SHOWNOACTIVATE);
    m_logPane.Attach(m_pane);
  }

  void TearDown() override { DestroyWindow(m_pane); }

  // Passes the control's current length each time, so a test gives only the characters to drop
  // from the start and the text to add.
  void Append(std::size_t cut, const std::string& text, bool moreToCome = false) {
    m_logPane.CutAndAppend(TextLength(m_pane), cut, text, moreToCome);
  }

  std::string Text() const {
    // GetWindowTextA needs room for the terminating null, hence the extra character; its return
    // value leaves the null out, so the resize trims it.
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
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(GetScrollInfo(m_pane, SB_VERT, &bar));
    EXPECT_EQ(bar.nPos, FirstVisibleLine());
    EXPECT_EQ(bar.nMax, SendMessageA(m_pane, EM_GETLINECOUNT, 0, 0) - 1);
  }

  HWND m_pane = nullptr;
  LogPane m_logPane;
};

// The break leads each line, so "first" + Lines(1, 40) is 41 lines with no empty one at the end,
// and the bar's nMax should be 40.
std::string Lines(int first, int count) {
  std::string text;
  for (int line = first; line < first + count; ++line) {
    text += "\r\n[STN" + std::to_string(line) + "] Typing K1ABC...";
  }
  return text;
}

TEST_F(LogPaneTest, AppendsAndCutsWithViewAndBarAtTheEnd) {
  for (const bool moreToCome : {false, true}) {
    SCOPED_TRACE(moreToCome ? "in a run" : "stopped");
    SetWindowTextA(m_pane, "");
    Append(0, "first", moreToCome);
    Append(0, Lines(1, 40), moreToCome);
    EXPECT_EQ(Text(), "first" + Lines(1, 40));
    ExpectBarFollowsView();
    EXPECT_GT(FirstVisibleLine(), 30);

    const std::size_t cut = std::string("first").size() + Lines(1, 10).size();
    Append(cut, Lines(41, 5), moreToCome);
    EXPECT_EQ(Text(), Lines(11, 35));
    ExpectBarFollowsView();

    // A cut longer than the text must empty the pane, leaving only the new text.
    Append(Text().size() + 100, "alone", moreToCome);
    EXPECT_EQ(Text(), "alone");
    ExpectBarFollowsView();
  }
}

TEST_F(LogPaneTest, BarFollowsScrollsOnceTheRunsUpdatesEnd) {
  // The last update of a run leaves the control as it leaves itself: a later scroll moves the bar
  // with the view.
  Append(0, "first" + Lines(1, 40), true);
  Append(0, Lines(41, 3), true);
  Append(0, Lines(44, 3), false);
  // Even from the last of the 47 lines, index 46, going up 20 gives 26, so the check against 30
  // shows that the view moved.
  SendMessageA(m_pane, EM_LINESCROLL, 0, -20);
  EXPECT_LT(FirstVisibleLine(), 30);
  ExpectBarFollowsView();
}

TEST_F(LogPaneTest, ResizedPaneGetsTheControlsOwnPage) {
  Append(0, "first" + Lines(1, 40), true);
  SetWindowPos(m_pane, nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Append(0, Lines(41, 3), true);
  SCROLLINFO dragged{};
  dragged.cbSize = sizeof(dragged);
  dragged.fMask = SIF_PAGE;
  GetScrollInfo(m_pane, SB_VERT, &dragged);
  Append(0, Lines(44, 3), false);
  SCROLLINFO settled = dragged;
  GetScrollInfo(m_pane, SB_VERT, &settled);
  EXPECT_EQ(dragged.nPage, settled.nPage);
  // Equality alone would also hold if both reads kept the same page from the smaller window.
  EXPECT_GT(settled.nPage, 10U);
  ExpectBarFollowsView();
}

}  // namespace
