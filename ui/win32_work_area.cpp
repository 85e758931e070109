/*
 * Finds the work area of the window's nearest monitor, or failing that the primary one's, then
 * sizes and centres the window there in one call.
 */
#include "ui/win32_work_area.h"

#include <algorithm>

namespace {

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE) {
    return monitor.rcWork;
  }
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

void CentreOnWorkArea(HWND window, SIZE size, SIZE smallest) {
  const RECT work = WorkAreaOf(window);
  // The smallest size wins over the work area: with 1000 pixels available, 1200 wanted and 1100
  // smallest, the width is 1100, and the outer max turns the centred -50 into the left edge.
  const int width = std::max<int>(std::min<int>(size.cx, work.right - work.left), smallest.cx);
  const int height = std::max<int>(std::min<int>(size.cy, work.bottom - work.top), smallest.cy);
  SetWindowPos(window, nullptr,
               std::max<int>(work.left, work.left + (work.right - work.left - width) / 2),
               std::max<int>(work.top, work.top + (work.bottom - work.top - height) / 2), width,
               height, SWP_NOZORDER | SWP_NOACTIVATE);
}
