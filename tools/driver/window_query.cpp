/*
 * Asks other processes' windows through one send with a time limit, so a busy owner costs a
 * bounded wait and yields false or empty text.
 */
#include "tools/driver/window_query.h"

#include <algorithm>

namespace driver {

namespace {

constexpr UINT kQueryTimeoutMs = 5000;

}  // namespace

bool SendQuery(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kQueryTimeoutMs,
                             &result) != 0;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& title) {
  struct Search {
    DWORD processId;
    const std::string* title;
    std::vector<HWND> found;
  } search{processId, &title, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // The order matters: windows of other processes, and all windows when no title is wanted,
        // are settled without sending a message.
        if (owner == s.processId && (s.title->empty() || TextOf(window) == *s.title)) {
          s.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendQuery(window, WM_GETTEXTLENGTH, 0, 0, length)) return {};
  // WM_GETTEXT counts the closing NUL in the size it is given, hence one more than the length.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendQuery(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied)) {
    return {};
  }
  // The text may change between the two messages, so the smaller count wins.
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

}  // namespace driver
