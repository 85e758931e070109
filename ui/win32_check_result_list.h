#pragma once

#include <windows.h>

#include <vector>

#include "reconcile/check_run.h"

// The "Check logs" dialog's result: a list view with a row per log checked, its station, file and
// counts in columns whose widths are shares of the list's width. A list view is driven with
// private messages, which the dialog layer makes every template control ignore: so it is made in
// code over the template's frame that marks its place, after its label, and guarded.
class CheckResultList {
 public:
  // Takes the frame's place; false when the list view could not be made.
  bool Create(HWND dialog, int frameId, int labelId);
  HWND Window() const { return m_list; }

  // From WM_SIZE: after a move to a monitor of another scale the system has scaled the template's
  // controls, and the list follows them.
  void FollowScale();

  void Show(const std::vector<reconcile::StationCounts>& stations);
  void Clear() const;

 private:
  void SizeColumns() const;

  HWND m_dialog = nullptr;
  HWND m_list = nullptr;
  int m_dpi = 0;  // the scale the list was last sized at
};
