#pragma once

// A rectangle in client coordinates, right and bottom excluded.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Box&) const = default;
};

// What moves when the control window is resized: the summary line, the board, the log pane and the
// version text below them. The form above keeps its size and place.
struct PaneBoxes {
  Box summary;
  Box board;
  Box log;
  Box version;
  bool operator==(const PaneBoxes&) const = default;
};

// The boxes in a client area grown by grownWidth and grownHeight over the one the boxes were made
// for: the summary, the board and the log pane widen with it; the board takes half the extra
// height and the log pane, below it, the rest; the version text keeps to the bottom. A client area
// smaller than the first one counts as not grown.
PaneBoxes StretchPanes(const PaneBoxes& base, int grownWidth, int grownHeight);
