#pragma once

#include <windows.h>

// The few typed control helpers the forms use, one Win32 call each.

// A check box in its third (indeterminate) state is not checked.
inline bool IsChecked(HWND checkBox) {
  return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline void SetChecked(HWND checkBox, bool checked) {
  SendMessageA(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

inline void EnableControl(HWND control, bool enabled) {
  EnableWindow(control, enabled ? TRUE : FALSE);
}
