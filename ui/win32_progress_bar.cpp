/*
 * Keeps the clamped share, from which both the control's percentage text and its painted bar are
 * made.
 */
#include "ui/win32_progress_bar.h"

#include <algorithm>
#include <string>

void ProgressBar::Show(double share) {
  m_share = std::clamp(share, 0.0, 1.0);
  // The cast truncates, so 0.999 reads "99%" and "100%" appears only at a full share.
  const std::string text = std::to_string(static_cast<int>(m_share * 100)) + "%";
  SetWindowTextA(m_control, text.c_str());
  InvalidateRect(m_control, nullptr, FALSE);
}

bool ProgressBar::Draw(WPARAM id, LPARAM item) const {
  // Only ever sent, by the control itself, with a record in this process.
  const auto& drawn = *reinterpret_cast<const DRAWITEMSTRUCT*>(item);
  const auto ownId = static_cast<UINT>(GetDlgCtrlID(m_control));
  if (m_control == nullptr || id != ownId || drawn.CtlID != ownId) return false;
  RECT box = drawn.rcItem;
  FillRect(drawn.hDC, &box, GetSysColorBrush(COLOR_WINDOW));
  // BF_ADJUST shrinks box to the inside of the edge, so the fill is measured within it: 200 pixels
  // at 0.4 give 80.
  DrawEdge(drawn.hDC, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT done = box;
  done.right = box.left + static_cast<LONG>((box.right - box.left) * m_share);
  FillRect(drawn.hDC, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
  return true;
}
