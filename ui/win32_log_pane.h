#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// The log pane: a read-only multi-line edit control whose lines are added at its end.
//
// The control redraws its scroll bar at every change of its range and of its position, twice an
// append and four times with a cut; under Wine, which draws the bar themed, each drawing costs more
// than the rest of an append. While told that its thumb is being dragged the control leaves the bar
// alone, and told where the thumb was let go it brings the bar up to date in one drawing. Between
// the updates of a run the pane is left dragged, its bar's figures set without a drawing, and the
// bar is drawn only when its thumb moves: once the pane is full, hardly ever.
class LogPane {
 public:
  void Attach(HWND edit) { m_edit = edit; }

  // Removes the first cut characters of the shownLength the pane holds and appends text, with the
  // caret and the view at the end. With moreToCome the pane may be left dragged until the next
  // update; without it, it is left as the control leaves itself.
  void CutAndAppend(std::size_t shownLength, std::size_t cut, const std::string& text,
                    bool moreToCome);

 private:
  void MoveThumbTo(WORD scrollCode) const;
  // True when the bar, its figures now set, would be drawn otherwise than it is.
  bool SetBarFigures() const;
  int ClientHeight() const;

  HWND m_edit = nullptr;
  int m_settledHeight = -1;  // the pane's height when it was last left as the control leaves it
};
