#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The few typed control helpers the forms use, one Win32 call each.

// A check box in its third (indeterminate) state is not checked.
inline bool IsChecked(HWND checkBox) {
  return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void SetChecked(HWND checkBox, bool checked) {
  SendMessageA(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Selects a combo box's item as the program's choice: the box sends no CBN_SELCHANGE for it.
inline void SelectListItem(HWND comboBox, int index) {
  SendMessageA(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

inline void EnableControl(HWND control, bool enabled) {
  EnableWindow(control, enabled ? TRUE : FALSE);
}

inline std::size_t TextLength(HWND control) {
  return static_cast<std::size_t>(std::max(GetWindowTextLengthA(control), 0));
}

// EM_GETLIMITTEXT: the most characters the edit control takes.
inline std::int64_t EditLimit(HWND edit) {
  return static_cast<std::int64_t>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
}

// Removes the first cut characters of a multi-line edit control that holds shownLength characters
// and appends text at its end, with the caret and the view at the end.
//
// The control redraws its scroll bar at every change of its range and of its position, twice an
// append and four times with a cut; under Wine, where the bar is drawn themed, each drawing costs
// more than the rest of the append. While told that its thumb is being dragged the control leaves
// the bar alone, and told where the thumb was let go it brings the bar up to date in one drawing.
// A cut changes every line in view, so the control is drawn once afterwards; a plain append lets
// the control scroll and draw only the new lines, which costs less.
inline void CutAndAppend(HWND edit, std::size_t shownLength, std::size_t cut,
                         const std::string& text) {
  const auto thumbAt = [edit](WORD scrollCode) {
    const auto firstLine = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageA(edit, WM_VSCROLL, MAKEWPARAM(scrollCode, static_cast<WORD>(firstLine)), 0);
  };
  thumbAt(SB_THUMBTRACK);
  if (cut > 0) {
    SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
    SendMessageA(edit, EM_SETSEL, 0, static_cast<LPARAM>(cut));
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  }
  const std::size_t end = shownLength - std::min(cut, shownLength);
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  if (cut > 0) {
    SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(edit, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
  }
  thumbAt(SB_THUMBPOSITION);
}
