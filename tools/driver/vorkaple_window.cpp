/*
 * Finds Vorkaple's control window and works it from outside with window messages. Start() has to
 * succeed first, because it sets m_window, through which the controls are looked up by id. Clicks
 * and keys are posted and return at once, while setting text and reading check marks go through
 * SendQuery() for a result. A test that acts and then reads can call Settle() in between, so that
 * the posted messages have been handled.
 */
#include "tools/driver/vorkaple_window.h"

#include <algorithm>

#include "tools/driver/files.h"
#include "tools/driver/window_query.h"
#include "ui/resource_ids.h"

namespace driver {

namespace {

// "A\r\nB" gives two lines, and "A\r\n" gives "A" and an empty line, since the text after the last
// line end counts too.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // Empty text would otherwise count as one empty line.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

}  // namespace

// An open message box is dismissed before the window is asked to close. If the program still runs
// after the wait, the destructor of m_process ends it.
Vorkaple::~Vorkaple() {
  if (m_process.Running()) {
    DismissMessageBox();
    CloseBox();
    m_process.WaitForExit(20s);
  }
}

bool Vorkaple::Start(const std::string& arguments) {
  if (!m_process.Start(WindowsPath(m_program), arguments)) return false;
  return WaitUntil(
      [this] {
        for (HWND window : TopLevelWindows(m_process.Id(), "Vorkaple")) {
          // The title alone is not enough, as message boxes carry it too; only a window with the
          // start button is taken.
          if (GetDlgItem(window, IDC_START) != nullptr) {
            m_window = window;
            return true;
          }
        }
        return false;
      },
      30s);
}

// A posted click returns at once. A sent one would wait for the click's handler, and so for as
// long as a message box opened by it stays up.
void Vorkaple::Click(int id) { PostMessageA(Control(id), BM_CLICK, 0, 0); }

void Vorkaple::SetText(int id, const std::string& text) {
  DWORD_PTR result = 0;
  // This message carries a pointer, and the platform brings the text across to another process
  // only when the message is sent, not posted.
  SendQuery(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), result);
}

void Vorkaple::Type(int id, const std::string& text) {
  for (const char c : text) {
    PostMessageA(Control(id), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

void Vorkaple::PressKey(int id, UINT virtualKey) {
  const UINT scan = MapVirtualKeyA(virtualKey, 0);
  // The last parameter holds a repeat count of 1 and the scan code from bit 16. With scan code
  // 0x1C, key down is 0x001C0001 and key up 0xC01C0001, whose top two bits say that the key was
  // down and is being released.
  PostMessageA(Control(id), WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageA(Control(id), WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

void Vorkaple::SelectRate(int index) {
  DWORD_PTR result = 0;
  SendQuery(Control(IDC_RATE), CB_SETCURSEL, static_cast<WPARAM>(index), 0, result);
  // CB_SETCURSEL does not notify the parent window, so the notice a user's choice would cause is
  // posted separately.
  PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(IDC_RATE, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Control(IDC_RATE)));
}

void Vorkaple::CloseBox() { PostMessageA(m_window, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::string Vorkaple::Text(int id) const { return TextOf(Control(id)); }

bool Vorkaple::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

bool Vorkaple::Checked(int id) const {
  DWORD_PTR state = 0;
  // A query that fails reads as not checked.
  return SendQuery(Control(id), BM_GETCHECK, 0, 0, state) && state == BST_CHECKED;
}

int Vorkaple::RateSelection() const {
  DWORD_PTR index = 0;
  SendQuery(Control(IDC_RATE), CB_GETCURSEL, 0, 0, index);
  // With nothing selected the list answers CB_ERR, which the casts turn back into -1.
  return static_cast<int>(static_cast<LRESULT>(index));
}

std::vector<std::string> Vorkaple::LogLines() const { return SplitLines(Text(IDC_LOG)); }

int Vorkaple::FindLogLine(const std::string& line, int from) const {
  const std::vector<std::string> lines = LogLines();
  // A negative from starts at the first line; one past the end finds nothing.
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    if (lines[i] == line) return static_cast<int>(i);
  }
  return -1;
}

bool Vorkaple::WaitForLogLine(const std::string& line, Duration timeout) const {
  // The search starts at the first line each time, so an equal line logged earlier satisfies it at
  // once. To wait for a repeat, use FindLogLine() with a from index.
  return WaitUntil([&] { return FindLogLine(line) >= 0; }, timeout);
}

HWND Vorkaple::FindMessageBox() const {
  for (HWND window : TopLevelWindows(m_process.Id(), "Vorkaple")) {
    // The control window shares the title, so it is ruled out both by its handle and by its start
    // button.
    if (window != m_window && IsWindowVisible(window) && GetDlgItem(window, IDC_START) == nullptr) {
      return window;
    }
  }
  return nullptr;
}

std::optional<std::string> Vorkaple::MessageBoxText() const {
  HWND box = FindMessageBox();
  if (box == nullptr) return std::nullopt;
  return TextOf(GetDlgItem(box, 0xFFFF));
}

bool Vorkaple::WaitForMessageBox(std::string& text, Duration timeout) const {
  return WaitUntil(
      [&] {
        const auto shown = MessageBoxText();
        // Written only when a box is found, so after a timeout the caller's text is unchanged.
        if (shown) text = *shown;
        return shown.has_value();
      },
      timeout);
}

void Vorkaple::DismissMessageBox() {
  if (HWND box = FindMessageBox()) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Waits for the box to go, so that a following call does not find the same one again.
    WaitUntil([this] { return FindMessageBox() == nullptr; }, 5s);
  }
}

bool Vorkaple::Settle(Duration timeout) const {
  // Item data of the rate list is a mark nobody else uses: once a posted mark reads back, every
  // message posted before it has been handled.
  static LPARAM mark = 0;
  // Each call uses a new value, so a mark left by an earlier call cannot end this wait too soon.
  ++mark;
  PostMessageA(Control(IDC_RATE), CB_SETITEMDATA, 0, mark);
  return WaitUntil(
      [this] {
        DWORD_PTR data = 0;
        // A sent query can overtake posted messages, so an old mark here means only that the queue
        // is not yet worked off, and the poll goes on.
        return SendQuery(Control(IDC_RATE), CB_GETITEMDATA, 0, 0, data) &&
               static_cast<LPARAM>(data) == mark;
      },
      timeout);
}

bool Vorkaple::WaitForExit(Duration timeout) { return m_process.WaitForExit(timeout).has_value(); }

bool Vorkaple::CloseIfRunning(Duration timeout) {
  // A program that has already ended counts as closed. False means it was asked to close but still
  // runs after timeout.
  if (!m_process.Running()) return true;
  CloseBox();
  return WaitForExit(timeout);
}

}  // namespace driver
