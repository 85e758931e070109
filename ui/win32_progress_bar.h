#pragma once

#include <windows.h>

// A progress bar that takes no private messages: an owner-drawn static control of the template,
// whose text ("40%") is what a screen reader reads and whose bar is drawn from it. Its dialog
// hands it the control's WM_DRAWITEM.
class ProgressBar {
 public:
  void Attach(HWND control) { m_control = control; }
  // share from 0 to 1; others are taken as the nearer end.
  void Show(double share);
  // A WM_DRAWITEM: true when it was this control's, and drawn.
  bool Draw(WPARAM id, LPARAM item) const;

 private:
  HWND m_control = nullptr;
  double m_share = 0;  // as drawn
};
