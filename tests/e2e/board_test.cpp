// The station board, read from outside as a screen reader would: five Monkeys at "450 Q/h"
// against five stations, one of which is closed during the run; its label, tab stop, titles and
// focused row; the window resized, its place kept between starts, and the board copied with
// Ctrl+C.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_test.h"
#include "e2e/screenshot.h"
#include "tools/driver/board_reader.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"
#include "ui/station_board.h"

namespace e2e {
namespace {

using namespace driver;

// Enough for the stations' windows to show different contacts in the README's picture.
const std::vector<std::string> kCallsigns = {
    "K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ",  "G4XYZ", "F5ABC", "OH2BH",
    "W6ZZ",  "VE3XN",  "ZS6AB", "LU1HF", "I2WIJ",  "SP9AB", "OK1DX", "N0CW",
    "EA7KP", "UA3AB",  "YO3ZZ", "HA5KQ", "JH1XYZ", "9A2AA", "LY5BT", "WA3JKD"};
constexpr int kStations = 5;
// Column numbers count from 0, in the order of the titles that the Ctrl+C test expects: Station,
// Logger, Now, Contacts, Last, Q/h, Problems.
constexpr int kColumns = 7;
constexpr int kLoggerColumn = 1;
constexpr int kContactsColumn = 3;
constexpr int kProblemsColumn = 6;
// A station number, counted from 1; its board row is one less, so station 3 is row 2.
constexpr int kClosedStation = 3;

// Reads the text by message because GetWindowText does not fetch a control's text from another
// process. The timeout keeps a hung window from blocking the test for good, and length starts at 0
// so that a send without a result gives an empty text.
std::wstring WideText(HWND window) {
  std::wstring text(1024, L'\0');
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, 5000, &length);
  text.resize(length);
  return text;
}

// A station that is not in the record yet counts as having no contacts, so callers can poll from
// the start of a run.
int Contacts(const NetworkRecord& record, int station) {
  const auto found = record.find(station);
  return found == record.end() ? 0 : found->second.Count("contact");
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// MapWindowPoints takes the rectangle as two points, its top left and bottom right corners, and
// moves both from client to screen coordinates, where they compare with ScreenRect.
RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

// Edges may touch, but an inner rectangle without width or height fails, so a pane squeezed to
// nothing does not pass as being inside.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

class BoardTest : public E2eTest {
 protected:
  // The database and settings are written before a test starts Vorkaple, with as many Monkeys as
  // there are stations.
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
    DataFolders::WriteIni(IniText().Monkeys(kStations).Rate(kFastestRate).Text());
  }

  // A failed read is recorded as a test failure and gives an empty board. This also holds inside a
  // WaitUntil, where a later good read does not take the failure back.
  BoardTexts ReadBoard() {
    BoardReader reader(vorkaple.Control(IDC_BOARD), vorkaple.Process().Id());
    auto texts = reader.Read(kColumns);
    EXPECT_TRUE(texts.has_value());
    return texts.value_or(BoardTexts{});
  }

  // The board's rows against what the stations received, each within one contact.
  void ExpectContactsAsReceived() {
    // The board is read before the record while the run may still be going, so a contact can land
    // between the two reads: a board showing 3 against a record of 4 passes, 3 against 5 does not.
    const BoardTexts board = ReadBoard();
    const NetworkRecord record = network.Read();
    ASSERT_EQ(board.size(), static_cast<std::size_t>(kStations));
    for (int station = 1; station <= kStations; ++station) {
      const auto& row = board[static_cast<std::size_t>(station - 1)];
      EXPECT_EQ(row[0], "STN" + std::to_string(station));
      EXPECT_LE(std::abs(std::atoi(row[kContactsColumn].c_str()) - Contacts(record, station)), 1)
          << "STN" << station << " shows " << row[kContactsColumn];
    }
  }
};

TEST_F(BoardTest, ShowsEachStationOfTheRunAndALostLogger) {
  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  // The stations are already up here, so this shows that rows come with a run and not with the
  // loggers alone.
  EXPECT_TRUE(ReadBoard().empty());
  EXPECT_EQ(WideText(vorkaple.Control(IDC_SUMMARY)), L"Stopped.");

  vorkaple.Click(IDC_START);
  ASSERT_TRUE(WaitUntil([&] { return vorkaple.Enabled(IDC_STOP); }));
  // Every station has taken a few contacts.
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        for (int station = 1; station <= kStations; ++station) {
          if (Contacts(record, station) < 2) return false;
        }
        return true;
      },
      40s));
  ExpectContactsAsReceived();
  for (const auto& row : ReadBoard()) EXPECT_EQ(row[kLoggerColumn], "found");
  SaveScreenshot(WindowsOnScreen(), "vorkaple-at-work");
  const std::wstring running = WideText(vorkaple.Control(IDC_SUMMARY));
  // rfind from position 0 is a prefix test. The fixed zeros match only during the first minute of
  // the run, which the wait of at most 40 s above leaves room for.
  EXPECT_EQ(running.rfind(L"Run 00:00:", 0), 0u) << running.size();
  EXPECT_NE(running.find(L" contacts \u00B7 "), std::wstring::npos);
  EXPECT_TRUE(running.ends_with(L" Q/h per station of 450"));

  ASSERT_TRUE(network.CloseStation(kClosedStation));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const BoardTexts board = ReadBoard();
        // The size is checked first, as the row may be indexed only if it exists. The row must
        // show both the lost logger and a problem count other than 0 in the same read.
        return board.size() == kStations && board[kClosedStation - 1][kLoggerColumn] == "lost" &&
               board[kClosedStation - 1][kProblemsColumn] != "0";
      },
      30s));
  // The closed station is compared too: its row must still be on the board with the contacts it
  // received before closing.
  ExpectContactsAsReceived();

  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 20s));
  // The run's figures stay until the next Start.
  std::this_thread::sleep_for(1s);
  ExpectContactsAsReceived();
  SaveScreenshot(vorkaple.Window(), "vorkaple-window");
  const std::wstring stopped = WideText(vorkaple.Control(IDC_SUMMARY));
  EXPECT_EQ(stopped.rfind(L"Stopped. Last run 00:00:", 0), 0u);
  EXPECT_EQ(ReadBoard()[kClosedStation - 1][kLoggerColumn], "lost");
}

TEST_F(BoardTest, AScreenReaderFindsItsNameTitlesAndFocusedRow) {
  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  HWND window = vorkaple.Window();
  HWND board = vorkaple.Control(IDC_BOARD);
  // Named by the label right before it, and reached by Tab after the form's controls, before
  // "Check logs...".
  HWND label = GetWindow(board, GW_HWNDPREV);
  EXPECT_EQ(label, vorkaple.Control(IDC_BOARD_LABEL));
  EXPECT_EQ(WideText(label), L"Stations:");
  // FALSE asks for the next tab stop, not the previous one. GetNextDlgTabItem passes over disabled
  // and hidden controls, so the order checked is that of a stopped Vorkaple.
  EXPECT_EQ(GetNextDlgTabItem(window, vorkaple.Control(IDC_RATE), FALSE), board);
  EXPECT_EQ(GetNextDlgTabItem(window, board, FALSE), vorkaple.Control(IDC_CHECK_LOGS));

  BoardReader reader(board, vorkaple.Process().Id());
  const std::vector<std::string> titles(kBoardColumns.begin(), kBoardColumns.end());
  EXPECT_EQ(reader.HeaderTitles(), titles);
  EXPECT_EQ(reader.ColumnTitles(kColumns), titles);
  // No run has started, so there is no row that could have the focus.
  EXPECT_EQ(reader.FocusedRow(), -1);

  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 20s));
  // A click on the third row gives it the focus.
  const auto box = reader.RowBox(2);
  ASSERT_TRUE(box.has_value());
  const LPARAM middle = MAKELPARAM((box->left + box->right) / 2, (box->top + box->bottom) / 2);
  // Mouse messages carry client coordinates. Both are posted so that the test does not wait inside
  // the button-down handling and the button-up is queued right behind it; the focus is therefore
  // polled for below.
  PostMessageA(board, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  PostMessageA(board, WM_LBUTTONUP, 0, middle);
  EXPECT_TRUE(WaitUntil([&] { return reader.FocusedRow() == 2; }));
  EXPECT_EQ(ReadBoard()[2][0], "STN3");
}

TEST_F(BoardTest, PanesFollowTheWindowAndItsPlaceIsKept) {
  ASSERT_TRUE(vorkaple.Start());
  HWND window = vorkaple.Window();
  const RECT first = ScreenRect(window);
  // The width at the first start is taken as the least the window may have; the 200 wide request
  // below must not get under it.
  const int smallestWidth = first.right - first.left;
  const int firstHeight = first.bottom - first.top;
  const auto heightOf = [&](int id) {
    const RECT rect = ScreenRect(vorkaple.Control(id));
    return rect.bottom - rect.top;
  };
  // Lower than made, the board and the log pane give up to two thirds of their height, no more.
  const int shortestBoard = heightOf(IDC_BOARD) / 3;
  const int shortestLog = heightOf(IDC_LOG) / 3;

  // One size larger than usual, one a single pixel wider than the minimum but 300 taller, and one
  // far below the minimum both ways.
  const struct {
    int left, top, width, height;
  } sizes[] = {
      {20, 30, 1000, 900}, {40, 10, smallestWidth + 1, firstHeight + 300}, {60, 50, 200, 150}};
  for (const auto& size : sizes) {
    // With SWP_NOZORDER the null window argument is ignored, so the window changes its place and
    // size but not its order among the others.
    SetWindowPos(window, nullptr, size.left, size.top, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(vorkaple.Settle());
    const RECT now = ScreenRect(window);
    EXPECT_GE(now.right - now.left, smallestWidth);
    // The pixel of slack covers rounding: a board first 200 high has a limit of 200 / 3 = 66, and
    // 65 still passes.
    EXPECT_GE(heightOf(IDC_BOARD), shortestBoard - 1);
    EXPECT_GE(heightOf(IDC_LOG), shortestLog - 1);
    const RECT client = ClientOnScreen(window);
    const RECT board = ScreenRect(vorkaple.Control(IDC_BOARD));
    const RECT log = ScreenRect(vorkaple.Control(IDC_LOG));
    EXPECT_TRUE(Inside(board, client)) << size.width << "x" << size.height;
    EXPECT_TRUE(Inside(log, client)) << size.width << "x" << size.height;
    EXPECT_LE(board.bottom, log.top);
    // The form keeps its size: the Send button stays where the template put it.
    EXPECT_TRUE(Inside(ScreenRect(vorkaple.Control(IDC_SEND)), client));
  }

  // The saved value is left, top, width and height, not the right and bottom edges. It is read
  // after Vorkaple has exited.
  SetWindowPos(window, nullptr, 70, 40, 800, 760, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(vorkaple.Settle());
  const RECT kept = ScreenRect(window);
  vorkaple.CloseBox();
  ASSERT_TRUE(vorkaple.WaitForExit(30s));
  EXPECT_EQ(DataFolders::IniValue("Window"), "70,40,800,760");

  // A fresh object starts a second process once the first has ended, so the place can only come
  // from what was saved.
  Vorkaple again{VORKAPLE_EXE};
  ASSERT_TRUE(again.Start());
  const RECT restored = ScreenRect(again.Window());
  EXPECT_EQ(restored.left, kept.left);
  EXPECT_EQ(restored.top, kept.top);
  EXPECT_EQ(restored.right, kept.right);
  EXPECT_EQ(restored.bottom, kept.bottom);
  again.CloseBox();
  ASSERT_TRUE(again.WaitForExit(30s));

  // A place on no screen: centred, at the saved size.
  DataFolders::WriteIni(IniText().Key("Window", "5000,-3000,700,760").Text());
  Vorkaple offScreen{VORKAPLE_EXE};
  ASSERT_TRUE(offScreen.Start());
  const RECT centred = ScreenRect(offScreen.Window());
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(centred.right - centred.left, 700);
  EXPECT_EQ(centred.bottom - centred.top, 760);
  // The sum of two opposite edges is twice the centre, which avoids halving. In a work area from 0
  // to 1920, a 700 wide window at 610 gives 610 + 1310 = 1920. A difference of 2 means the centre
  // is one pixel off.
  EXPECT_LE(std::abs((centred.left + centred.right) - (work.left + work.right)), 2);
  EXPECT_LE(std::abs((centred.top + centred.bottom) - (work.top + work.bottom)), 2);
  offScreen.CloseBox();
  EXPECT_TRUE(offScreen.WaitForExit(30s));
}

TEST_F(BoardTest, CtrlCCopiesTheBoardAsTabSeparatedText) {
  ASSERT_TRUE(network.Start(kStations));
  ASSERT_TRUE(vorkaple.Start());
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped.", 20s));

  HWND board = vorkaple.Control(IDC_BOARD);
  // SendInput goes wherever the user's own input would, so the window must be in front and the
  // cursor over the board before the click and keys are sent.
  SetForegroundWindow(vorkaple.Window());
  const RECT box = ScreenRect(board);
  SetCursorPos(box.left + 20, box.top + 30);
  std::vector<INPUT> inputs;
  const auto mouse = [&](DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    inputs.push_back(input);
  };
  const auto key = [&](WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  // The mouse events carry no movement, so the click lands where the cursor was put. It comes
  // before the keys to give the board the focus, and Ctrl is released last so that C is pressed
  // while it is down.
  mouse(MOUSEEVENTF_LEFTDOWN);
  mouse(MOUSEEVENTF_LEFTUP);
  key(VK_CONTROL, 0);
  key('C', 0);
  key('C', KEYEVENTF_KEYUP);
  key(VK_CONTROL, KEYEVENTF_KEYUP);
  // Emptied before the keys go out, so that text left from earlier is not taken for the copy.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  // One call for the whole sequence keeps other input from slipping in between its events.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));

  std::string copied;
  EXPECT_TRUE(WaitUntil([&] {
    // Opening fails while another window holds the clipboard, Vorkaple's included, so that counts
    // as not ready and is tried again.
    if (!OpenClipboard(nullptr)) return false;
    // The clipboard owns this memory: it is copied while locked and before closing, and not freed
    // here.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* text = static_cast<const char*>(GlobalLock(data))) {
        copied = text;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return !copied.empty();
  }));
  EXPECT_EQ(copied.rfind("Station\tLogger\tNow\tContacts\tLast\tQ/h\tProblems\r\n", 0), 0u)
      << copied;
  for (int station = 1; station <= kStations; ++station) {
    // The line break before the name and the tab after it make sure that it fills the first cell
    // of a row.
    EXPECT_NE(copied.find("\r\nSTN" + std::to_string(station) + "\t"), std::string::npos) << copied;
  }
  EXPECT_TRUE(copied.ends_with("\r\n"));
}

}  // namespace
}  // namespace e2e
