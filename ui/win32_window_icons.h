#pragma once

#include <windows.h>

// The program icon at the sizes the system draws a window's icons at on the window's monitor: a
// large one (Alt+Tab, the minimised window) and a small one (the caption, the task bar). Each is
// loaded from the icon's own image of that size rather than scaled from the other.
class WindowIcons {
 public:
  explicit WindowIcons(int iconId) : m_iconId(iconId) {}
  ~WindowIcons();
  WindowIcons(const WindowIcons&) = delete;
  WindowIcons& operator=(const WindowIcons&) = delete;

  // Loads both for the window's present DPI and gives them to the window; called again when the
  // window moves to a monitor of another scale.
  void Apply(HWND window);

  HICON Large() const { return m_large; }

  // Paints the minimised window (WM_PAINT while iconic): its background, then the large icon
  // in the middle of its client area.
  void PaintMinimized(HWND window) const;

 private:
  void Release();

  int m_iconId;
  HICON m_large = nullptr;
  HICON m_small = nullptr;
};
