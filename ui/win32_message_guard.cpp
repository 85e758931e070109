/*
 * Replaces a window's procedure with GuardProc, which asks the filter about each message and
 * passes accepted ones to the procedure kept in a map keyed by window. GuardWindow fills the map,
 * and GuardProc removes the entry when the window is destroyed.
 */
#include "ui/win32_message_guard.h"

#include <map>

namespace {

struct Guarded {
  WNDPROC original = nullptr;
  MessageFilter takes = nullptr;
};

// The guarded windows of this process; only its one thread touches them.
std::map<HWND, Guarded>& GuardedWindows() {
  static std::map<HWND, Guarded> windows;
  return windows;
}

LRESULT CALLBACK GuardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& windows = GuardedWindows();
  const auto found = windows.find(window);
  if (found == windows.end()) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Copied, because the erase below invalidates found while the original procedure is still needed
  // for the last call.
  const Guarded guarded = found->second;
  // WM_NCDESTROY skips the filter, so a refusal cannot keep the entry alive.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(guarded.original));
    windows.erase(found);
  } else if (!guarded.takes(window, message, wParam, lParam)) {
    return 0;
  }
  return CallWindowProcA(guarded.original, window, message, wParam, lParam);
}

}  // namespace

void GuardWindow(HWND window, MessageFilter takes) {
  if (window == nullptr) {
    return;
  }
  if (const auto guarded = GuardedWindows().find(window); guarded != GuardedWindows().end()) {
    guarded->second.takes = takes;
    return;
  }
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardProc)));
  if (original != nullptr) {
    GuardedWindows()[window] = {original, takes};
  }
}
