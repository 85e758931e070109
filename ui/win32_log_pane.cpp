#include "ui/win32_log_pane.h"

#include <algorithm>

void LogPane::CutAndAppend(std::size_t shownLength, std::size_t cut, const std::string& text,
                           bool moreToCome) {
  MoveThumbTo(SB_THUMBTRACK);
  if (cut > 0) {
    SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0);
    SendMessageA(m_edit, EM_SETSEL, 0, static_cast<LPARAM>(cut));
    SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  }
  const std::size_t end = shownLength - std::min(cut, shownLength);
  SendMessageA(m_edit, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(m_edit, EM_SCROLLCARET, 0, 0);
  if (cut > 0) {
    // A cut changes every line in view, so the pane is drawn once afterwards; a plain append lets
    // the control scroll and draw only the new lines, which costs less.
    SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_edit, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
  }
  // A resized pane's bar has a page the control has not set: only the control knows it.
  if (!moreToCome || ClientHeight() != m_settledHeight || SetBarFigures()) {
    MoveThumbTo(SB_THUMBPOSITION);
    m_settledHeight = ClientHeight();
  }
}

void LogPane::MoveThumbTo(WORD scrollCode) const {
  const auto firstLine = SendMessageA(m_edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageA(m_edit, WM_VSCROLL, MAKEWPARAM(scrollCode, static_cast<WORD>(firstLine)), 0);
}

bool LogPane::SetBarFigures() const {
  SCROLLBARINFO before{};
  before.cbSize = sizeof(before);
  if (!GetScrollBarInfo(m_edit, OBJID_VSCROLL, &before)) {
    return true;
  }
  SCROLLINFO figures{};
  figures.cbSize = sizeof(figures);
  figures.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
  figures.nMax = static_cast<int>(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0)) - 1;
  figures.nPos = static_cast<int>(SendMessageA(m_edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  SetScrollInfo(m_edit, SB_VERT, &figures, FALSE);
  SCROLLBARINFO after = before;
  if (!GetScrollBarInfo(m_edit, OBJID_VSCROLL, &after)) {
    return true;
  }
  return after.xyThumbTop != before.xyThumbTop || after.xyThumbBottom != before.xyThumbBottom ||
         after.rgstate[0] != before.rgstate[0];
}

int LogPane::ClientHeight() const {
  RECT client{};
  GetClientRect(m_edit, &client);
  return client.bottom - client.top;
}
