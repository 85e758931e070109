#include "ui/pane_layout.h"

#include <algorithm>

PaneBoxes StretchPanes(const PaneBoxes& base, int grownWidth, int grownHeight) {
  const int wider = std::max(grownWidth, 0);
  const int taller = std::max(grownHeight, 0);
  const int boardShare = taller / 2;
  PaneBoxes boxes = base;
  boxes.summary.right += wider;
  boxes.board.right += wider;
  boxes.board.bottom += boardShare;
  boxes.log.right += wider;
  boxes.log.top += boardShare;
  boxes.log.bottom += taller;
  boxes.version.top += taller;
  boxes.version.bottom += taller;
  return boxes;
}
