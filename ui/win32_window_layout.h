#pragma once

#include <windows.h>

#include <optional>

#include "settings/setting_values.h"
#include "ui/pane_layout.h"

// The control window's resizing: the form keeps its size and place, the summary line, the board,
// the log pane and the version text follow the window's size (StretchPanes), the window is never
// made smaller than the form and the shortest panes, and its place is kept between runs of the
// program. The layout follows the window to a monitor of another scale.
class WindowLayout {
 public:
  // Takes the panes' boxes and the window's size as the template made them.
  void Capture(HWND dialog, int summaryId, int boardId, int logId, int versionId);
  RECT BoardBox() const;
  // A control that keeps its distance to the client area's bottom right corner, as made.
  void KeepAtBottomRight(HWND dialog, int id);

  // Moves the panes for the client area's size now.
  void Apply(HWND dialog) const;
  void LimitTracking(MINMAXINFO& info) const;

  // Gives the window a saved place, at least its smallest size. A place whose title bar lies on no
  // screen keeps the window centred on the work area, at the saved size as far as it fits.
  void Restore(HWND dialog, const WindowPlace& place) const;
  // Centres the window on its monitor's work area, lowered to fit it as far as it can be.
  void FitToWorkArea(HWND dialog) const;
  // Before the system moves the window to a monitor of another scale: the layout's sizes follow.
  void Rescale(int toDpi);
  // The window's place when not minimised or maximised.
  static WindowPlace Current(HWND dialog);

 private:
  int m_ids[4] = {};
  int m_cornerId = 0;
  Box m_corner;  // from the client area's bottom right corner: right and bottom are 0 or less
  PaneBoxes m_base;
  SIZE m_baseClient{};
  SIZE m_smallest{};
  int m_dpi = 0;
};
