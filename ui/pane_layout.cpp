/*
 * Works out the panes' places for a client area of another size or a screen of another scale.
 * StretchPanes divides a change of height between the board and the log pane, then moves what lies
 * below by the same amounts. No state is kept: each result comes from the boxes passed in.
 */
#include "ui/pane_layout.h"

#include <algorithm>
#include <cmath>

namespace {

int Height(const Box& box) { return box.bottom - box.top; }

// The third that stays is rounded down: a height of 100 can give 67.
int Spare(const Box& box) { return Height(box) - Height(box) / 3; }

}  // namespace

// Edges are scaled rather than sizes, so boxes that share an edge still share it afterwards.
Box ScaleBox(const Box& box, int fromDpi, int toDpi) {
  return {ScaleLength(box.left, fromDpi, toDpi), ScaleLength(box.top, fromDpi, toDpi),
          ScaleLength(box.right, fromDpi, toDpi), ScaleLength(box.bottom, fromDpi, toDpi)};
}

PaneBoxes StretchPanes(const PaneBoxes& base, int grownWidth, int grownHeight) {
  const int wider = std::max(grownWidth, 0);
  int boardChange = 0;
  int logChange = 0;
  if (grownHeight >= 0) {
    boardChange = grownHeight / 2;
    logChange = grownHeight - boardChange;
  } else {
    // Halves as far as each pane can give, the rest from the other.
    const int lower = std::min(-grownHeight, ShrinkableHeight(base));
    const int boardSpare = Spare(base.board);
    const int logSpare = Spare(base.log);
    int boardLoss = std::min(lower / 2, boardSpare);
    const int logLoss = std::min(lower - boardLoss, logSpare);
    // The board takes what the log pane could not. With spares of 200 and 60 and 200 to lose, the
    // board starts at 100, the log pane gives 60 and the board ends at 140.
    boardLoss = lower - logLoss;
    boardChange = -boardLoss;
    logChange = -logLoss;
  }
  PaneBoxes boxes = base;
  boxes.summary.right += wider;
  boxes.board.right += wider;
  boxes.board.bottom += boardChange;
  boxes.log.right += wider;
  boxes.log.top += boardChange;
  boxes.log.bottom += boardChange + logChange;
  boxes.version.top += boardChange + logChange;
  boxes.version.bottom += boardChange + logChange;
  return boxes;
}

int ShrinkableHeight(const PaneBoxes& base) { return Spare(base.board) + Spare(base.log); }

int ScaleLength(int length, int fromDpi, int toDpi) {
  if (fromDpi <= 0 || toDpi <= 0) return length;
  return static_cast<int>(std::lround(static_cast<double>(length) * toDpi / fromDpi));
}

PaneBoxes ScalePanes(const PaneBoxes& boxes, int fromDpi, int toDpi) {
  return {ScaleBox(boxes.summary, fromDpi, toDpi), ScaleBox(boxes.board, fromDpi, toDpi),
          ScaleBox(boxes.log, fromDpi, toDpi), ScaleBox(boxes.version, fromDpi, toDpi)};
}
