// The engine against real top-level windows of the desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/monkey.h"
#include "engine/pacing.h"
#include "engine/type_line.h"
#include "engine/win32_window_system.h"
#include "support/fake_monkey_owner.h"

namespace {

// Global because a window procedure is a plain function that cannot see the fixture. All test
// windows share it, so SetUp clears it.
std::vector<WPARAM> g_received;

// Keeps the raw wParam of each WM_CHAR in order of arrival. Other messages need the default
// handling, without which the window could not even be created.
LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) {
    g_received.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class Win32WindowSystemTest : public testing::Test {
 protected:
  // Runs once for the suite, since registering the same class name again in one process fails.
  static void SetUpTestSuite() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VorkapleTestLogger";
    RegisterClassA(&windowClass);
  }

  void SetUp() override {
    g_received.clear();
    // The tests step Tick by 150 ms, so the global tick length is set to match before each one.
    g_nTickMs = 150;
  }

  void TearDown() override {
    // A window left open could be found by the next test's title search. For one that a test has
    // already destroyed, the call merely fails.
    for (HWND window : m_windows) DestroyWindow(window);
  }

  HWND OpenLogger(const std::string& title) {
    // Having no parent makes it a top-level window, and without WS_VISIBLE it stays hidden.
    HWND window = CreateWindowExA(0, "VorkapleTestLogger", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    m_windows.push_back(window);
    return window;
  }

  // Posted messages wait in this thread's queue, so g_received stays empty until this runs.
  // WM_CHAR is posted directly, so no TranslateMessage is needed.
  static void DeliverPosted() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  static WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

  Win32WindowSystem windows;
  FakeMonkeyOwner owner;
  std::vector<HWND> m_windows;
};

TEST_F(Win32WindowSystemTest, FindsItsStationAndNotALongerNumber) {
  // "STN1" is also the start of "STN10", so a plain search for the name would match this window
  // too.
  OpenLogger("TL - Contest [STN10]");
  HWND station1 = OpenLogger("TL - Contest [STN1]");
  Monkey monkey(owner, windows, "STN1");
  monkey.FindTarget();
  EXPECT_EQ(monkey.m_hTarget, Handle(station1));

  Monkey other(owner, windows, "STN7");
  other.FindTarget();
  EXPECT_EQ(other.m_hTarget, 0u);
}

TEST_F(Win32WindowSystemTest, ReadsAtMost255CharactersOfATitle) {
  HWND window = OpenLogger(std::string(300, 'T'));
  TitleBuffer buffer;
  EXPECT_EQ(windows.ReadTitle(Handle(window), buffer), std::string(255, 'T'));
}

TEST_F(Win32WindowSystemTest, PostedCharactersArriveInOrderWithTheirByteValues) {
  OpenLogger("TL - Contest [STN1]");
  // The byte 0xE9 is negative where char is signed and must arrive as 0xE9, not sign-extended. The
  // escape ends at Z only because Z is no hex digit.
  owner.callsigns = {"F\xE9Z1"};
  Monkey monkey(owner, windows, "STN1");
  monkey.m_nState = Monkey::Waiting;
  monkey.m_dueMs = 0;
  // Passes at 0, 150 and so on to 750 ms are enough for the four characters, the space and the
  // Enter, and bring the monkey back to idling.
  for (int pass = 0; pass < 6; ++pass) monkey.Tick(pass * 150);
  DeliverPosted();
  EXPECT_EQ(g_received, (std::vector<WPARAM>{'F', 0xE9, 'Z', '1', ' ', '\r'}));
  EXPECT_EQ(owner.lines.back(), "[STN1] Idling...");
}

TEST_F(Win32WindowSystemTest, TypeLinePostsTheLineAndEnter) {
  // Here a space follows the station name instead of the closing bracket, and the window must
  // still match.
  OpenLogger("TL - Contest [STN1 op:ME]");
  Monkey monkey(owner, windows, "STN1");
  TypeLine(monkey, "SSB", TypingEvent::Mode);
  DeliverPosted();
  EXPECT_EQ(g_received, (std::vector<WPARAM>{'S', 'S', 'B', '\r'}));
}

TEST_F(Win32WindowSystemTest, ADestroyedLoggerIsNoticed) {
  HWND logger = OpenLogger("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC"};
  Monkey monkey(owner, windows, "STN1");
  monkey.m_nState = Monkey::Waiting;
  monkey.m_dueMs = 0;
  // The logger has to be the target before it is destroyed, so that the next tick reports a loss
  // rather than a failed search.
  monkey.Tick(0);
  EXPECT_TRUE(windows.IsLive(Handle(logger)));
  DestroyWindow(logger);
  EXPECT_FALSE(windows.IsLive(Handle(logger)));
  monkey.Tick(150);
  EXPECT_EQ(owner.lines.back(), "[STN1] Target lost...");
  EXPECT_EQ(monkey.m_hTarget, 0u);
}

TEST_F(Win32WindowSystemTest, AWindowOfOurOwnProcessIsAtOurIntegrityAndResponds) {
  HWND logger = OpenLogger("TL - Contest [STN1]");
  const std::optional<IntegrityLevel> level = windows.WindowIntegrity(Handle(logger));
  // Stops the test here if there is no level, as the next line dereferences it.
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(*level, windows.OwnIntegrity());
  EXPECT_GE(windows.OwnIntegrity(), 0x1000u);
  EXPECT_TRUE(windows.IsResponding(Handle(logger)));
}

TEST_F(Win32WindowSystemTest, APostToADestroyedWindowIsRefused) {
  HWND logger = OpenLogger("TL - Contest [STN1]");
  // Success means only that the message was queued; nothing has been dispatched yet.
  EXPECT_TRUE(windows.PostChar(Handle(logger), 'K'));
  DestroyWindow(logger);
  EXPECT_FALSE(windows.PostChar(Handle(logger), '1'));
  EXPECT_FALSE(windows.WindowIntegrity(Handle(logger)).has_value());
}

}  // namespace
