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
// narrower than the first one counts as as wide; a lower one takes the height from the board and
// the log pane alike, down to a third of the height each was made with (ShrinkableHeight).
PaneBoxes StretchPanes(const PaneBoxes& base, int grownWidth, int grownHeight);

// How much lower than made the client area can be before the board and the log pane stop
// shrinking: on a small screen, or one scaled up, the window is made to fit the work area.
int ShrinkableHeight(const PaneBoxes& base);

// The boxes of a layout made at one screen scale (pixels per inch) for another, as when the window
// moves to a monitor of another scale.
PaneBoxes ScalePanes(const PaneBoxes& boxes, int fromDpi, int toDpi);
int ScaleLength(int length, int fromDpi, int toDpi);
Box ScaleBox(const Box& box, int fromDpi, int toDpi);
