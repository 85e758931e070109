#include "ui/shown_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BoardRow Row(const char* station, const char* contacts) {
  return {station, "found", "waiting", contacts, "", "0", "0"};
}

TEST(ShownCellsTest, SetsOnlyTheCellsWhoseTextChanged) {
  ShownCells shown;
  // New rows start empty, so their empty cells are not set.
  EXPECT_EQ(shown.Update({{"STN1", "", "waiting", "0", "", "0", "0"}}),
            (std::vector<CellChange>{
                {0, 0, "STN1"}, {0, 2, "waiting"}, {0, 3, "0"}, {0, 5, "0"}, {0, 6, "0"}}));
  EXPECT_EQ(shown.Update({{"STN1", "found", "typing K1AB", "0", "", "0", "0"}}),
            (std::vector<CellChange>{{0, 1, "found"}, {0, 2, "typing K1AB"}}));
  EXPECT_TRUE(shown.Update({{"STN1", "found", "typing K1AB", "0", "", "0", "0"}}).empty());

  // Rows that come and go: a shorter board forgets the rows it lost.
  shown.Update({Row("STN1", "4"), Row("STN2", "7")});
  EXPECT_EQ(shown.Update({Row("STN1", "5")}), (std::vector<CellChange>{{0, 3, "5"}}));
  EXPECT_EQ(shown.RowCount(), 1u);
  EXPECT_EQ(shown.Cell(0, 3), "5");
  EXPECT_EQ(shown.Cell(1, 3), "");
  EXPECT_EQ(shown.Cell(0, 7), "");
  EXPECT_EQ(shown.Update({Row("STN1", "5"), Row("STN2", "")}),
            (std::vector<CellChange>{
                {1, 0, "STN2"}, {1, 1, "found"}, {1, 2, "waiting"}, {1, 5, "0"}, {1, 6, "0"}}));
}

}  // namespace
