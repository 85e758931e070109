/*
 * Checks how the panes follow the window. StretchPanes works from the boxes as made and the growth
 * since then: extra width goes to the upper three boxes, while extra height is split between board
 * and log and moves the version line down. ScalePanes multiplies the edges when the display scale
 * changes.
 */
#include "ui/pane_layout.h"

#include <gtest/gtest.h>

namespace {

// A client area of 450 by 500 pixels with a form 200 high above the panes.
constexpr int kWidth = 450;
constexpr int kHeight = 500;
// Each box is left, top, right, bottom, and the boxes are summary, board, log and version from top
// to bottom.
constexpr PaneBoxes kBase{
    {10, 205, 440, 218}, {10, 222, 440, 370}, {10, 376, 440, 476}, {10, 482, 80, 495}};

// Right and bottom may equal the width and height, since they lie just past the last pixel.
bool Inside(const Box& box, int width, int height) {
  return box.left >= 0 && box.top >= 0 && box.left <= box.right && box.top <= box.bottom &&
         box.right <= width && box.bottom <= height;
}

struct StretchCase {
  const char* name;
  int grownWidth;
  int grownHeight;
  PaneBoxes expected;
};

void PrintTo(const StretchCase& row, std::ostream* out) { *out << row.name; }

class StretchPanesTest : public testing::TestWithParam<StretchCase> {};

// Board and log share a height change equally, with the odd pixel going to the log: 201 more gives
// 100 and 101.
TEST_P(StretchPanesTest, BoardThenLogShareTheRest) {
  const StretchCase& c = GetParam();
  const PaneBoxes boxes = StretchPanes(kBase, c.grownWidth, c.grownHeight);
  EXPECT_EQ(boxes, c.expected);
  const int width = kWidth + std::max(c.grownWidth, 0);
  // Shrinking stops at ShrinkableHeight, 166 for kBase. Half would be 83, but the log gives only
  // 67 of its 100, so the board gives 99 of its 148.
  const int height = kHeight + std::max(c.grownHeight, -ShrinkableHeight(kBase));
  for (const Box& box : {boxes.summary, boxes.board, boxes.log, boxes.version}) {
    EXPECT_TRUE(Inside(box, width, height));
  }
  EXPECT_LE(boxes.summary.bottom, boxes.board.top);
  EXPECT_LE(boxes.board.bottom, boxes.log.top);
  EXPECT_LE(boxes.log.bottom, boxes.version.top);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StretchPanesTest, testing::Values(
  StretchCase{"AsMade",      0,    0,    kBase},
  StretchCase{"Wider",       300,  0,    {{10, 205, 740, 218}, {10, 222, 740, 370}, {10, 376, 740, 476}, {10, 482, 80, 495}}},
  StretchCase{"Taller",      0,    201,  {{10, 205, 440, 218}, {10, 222, 440, 470}, {10, 476, 440, 677}, {10, 683, 80, 696}}},
  StretchCase{"Both",        50,   40,   {{10, 205, 490, 218}, {10, 222, 490, 390}, {10, 396, 490, 516}, {10, 522, 80, 535}}},
  StretchCase{"NarrowerIsAsWide", -100, 0, kBase},
  StretchCase{"Lower",       0,    -60,  {{10, 205, 440, 218}, {10, 222, 440, 340}, {10, 346, 440, 416}, {10, 422, 80, 435}}},
  // The log pane gives its two thirds, the board the rest of its own.
  StretchCase{"AsLowAsCanBe", -100, -300, {{10, 205, 440, 218}, {10, 222, 440, 271}, {10, 277, 440, 310}, {10, 316, 80, 329}}}),
  [](const testing::TestParamInfo<StretchCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(ScalePanesTest, FollowsTheScaleAndComesBack) {
  EXPECT_EQ(ScaleLength(205, 96, 144), 308);  // 307.5, to the nearest
  EXPECT_EQ(ScaleLength(205, 96, 192), 410);
  // 308 * 96 / 144 is 205.33, so rounding to the nearest brings back the 205 from above.
  EXPECT_EQ(ScaleLength(308, 144, 96), 205);
  EXPECT_EQ(ScaleLength(205, 0, 144), 205);  // a scale the system did not give
  // Doubling and halving lose nothing to rounding, so the boxes must match exactly.
  EXPECT_EQ(ScalePanes(ScalePanes(kBase, 96, 192), 192, 96), kBase);
  EXPECT_EQ(ScalePanes(kBase, 96, 144).log, (Box{15, 564, 660, 714}));
  EXPECT_EQ(ShrinkableHeight(ScalePanes(kBase, 96, 192)), 2 * ShrinkableHeight(kBase));
}

}  // namespace
