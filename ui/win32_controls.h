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
