/*
 * Records a dialog's geometry once and derives later placements from that record. Capture must
 * come first, since KeepAtBottomRight measures against its client size and Apply does nothing
 * without it. Apply stretches the panes by the difference between the present client size and the
 * recorded one, while Restore and FitToWorkArea place the window itself, using the recorded
 * smallest size. Rescale converts the whole record to another DPI.
 */
#include "ui/win32_window_layout.h"

#include <algorithm>

#include "ui/win32_window_dpi.h"
#include "ui/win32_work_area.h"

namespace {

Box BoxOf(HWND dialog, int id) {
  RECT rect{};
  HWND control = GetDlgItem(dialog, id);
  GetWindowRect(control, &rect);
  // The two corners are mapped from screen to client coordinates, which SetWindowPos expects for a
  // child control.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

void WindowLayout::Capture(HWND dialog, int summaryId, int boardId, int logId, int versionId) {
  m_ids[0] = summaryId;
  m_ids[1] = boardId;
  m_ids[2] = logId;
  m_ids[3] = versionId;
  m_base = {BoxOf(dialog, summaryId), BoxOf(dialog, boardId), BoxOf(dialog, logId),
            BoxOf(dialog, versionId)};
  RECT client{};
  GetClientRect(dialog, &client);
  m_baseClient = {client.right, client.bottom};
  RECT window{};
  GetWindowRect(dialog, &window);
  // A whole window size, frame included, unlike m_baseClient, because tracking limits and
  // SetWindowPos on the dialog count the frame. The captured width is the minimum; only the height
  // may shrink.
  m_smallest = {window.right - window.left, window.bottom - window.top - ShrinkableHeight(m_base)};
  m_dpi = WindowDpi(dialog);
}

RECT WindowLayout::BoardBox() const {
  return {m_base.board.left, m_base.board.top, m_base.board.right, m_base.board.bottom};
}

void WindowLayout::KeepAtBottomRight(HWND dialog, int id) {
  const Box box = BoxOf(dialog, id);
  m_cornerId = id;
  // In a 400 by 300 client area, a box from (310, 270) to (390, 290) is kept as (-90, -30) to
  // (-10, -10).
  m_corner = {box.left - m_baseClient.cx, box.top - m_baseClient.cy, box.right - m_baseClient.cx,
              box.bottom - m_baseClient.cy};
}

void WindowLayout::Apply(HWND dialog) const {
  if (m_baseClient.cx == 0 || IsIconic(dialog)) {
    return;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  // Differences are taken from the recorded size, not the previous one, so repeated resizing
  // accumulates no error.
  const PaneBoxes boxes =
      StretchPanes(m_base, client.right - m_baseClient.cx, client.bottom - m_baseClient.cy);
  const Box placed[4] = {boxes.summary, boxes.board, boxes.log, boxes.version};
  for (int i = 0; i < 4; ++i) {
    if (HWND control = GetDlgItem(dialog, m_ids[i])) {
      SetWindowPos(control, nullptr, placed[i].left, placed[i].top,
                   placed[i].right - placed[i].left, placed[i].bottom - placed[i].top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (HWND corner = m_cornerId == 0 ? nullptr : GetDlgItem(dialog, m_cornerId)) {
    // The width is held at the captured one or more, so the corner control does not slide left in
    // a narrower client area; the height has no such floor.
    const int width = std::max<int>(client.right, m_baseClient.cx);
    SetWindowPos(corner, nullptr, width + m_corner.left, client.bottom + m_corner.top,
                 m_corner.right - m_corner.left, m_corner.bottom - m_corner.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Static texts leave their old place unpainted otherwise.
  InvalidateRect(dialog, nullptr, TRUE);
}

void WindowLayout::LimitTracking(MINMAXINFO& info) const {
  if (m_smallest.cx > 0) {
    info.ptMinTrackSize = {m_smallest.cx, m_smallest.cy};
  }
}

void WindowLayout::Restore(HWND dialog, const WindowPlace& place) const {
  const int width = std::max<int>(place.width, m_smallest.cx);
  const int height = std::max<int>(place.height, m_smallest.cy);
  const RECT titleBar{place.left, place.top, place.left + width,
                      place.top + GetSystemMetrics(SM_CYCAPTION)};
  // Null when the title bar strip touches no monitor, as after a screen was removed.
  if (MonitorFromRect(&titleBar, MONITOR_DEFAULTTONULL) != nullptr) {
    SetWindowPos(dialog, nullptr, place.left, place.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  CentreOnWorkArea(dialog, {width, height}, m_smallest);
}

void WindowLayout::FitToWorkArea(HWND dialog) const {
  RECT window{};
  GetWindowRect(dialog, &window);
  CentreOnWorkArea(dialog, {window.right - window.left, window.bottom - window.top}, m_smallest);
}

void WindowLayout::Rescale(int toDpi) {
  // Each length is scaled from the old m_dpi, so m_dpi may change only after the last of them.
  m_base = ScalePanes(m_base, m_dpi, toDpi);
  m_baseClient = {ScaleLength(m_baseClient.cx, m_dpi, toDpi),
                  ScaleLength(m_baseClient.cy, m_dpi, toDpi)};
  m_smallest = {ScaleLength(m_smallest.cx, m_dpi, toDpi), ScaleLength(m_smallest.cy, m_dpi, toDpi)};
  m_corner = ScaleBox(m_corner, m_dpi, toDpi);
  m_dpi = toDpi;
}

WindowPlace WindowLayout::Current(HWND dialog) {
  RECT rect{};
  if (IsIconic(dialog) || IsZoomed(dialog)) {
    // The place it returns to, which is kept relative to the work area rather than the screen.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(dialog, &placement);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    rect = placement.rcNormalPosition;
    OffsetRect(&rect, work.left, work.top);
  } else {
    GetWindowRect(dialog, &rect);
  }
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
