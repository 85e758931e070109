#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/station_board.h"

// One cell of the board to be set anew.
struct CellChange {
  std::size_t row = 0;
  std::size_t column = 0;
  std::string text;
  bool operator==(const CellChange&) const = default;
};

// The texts a list view shows, so that a refresh touches only the cells whose text changed. Rows
// added since the last refresh start with empty cells, as new list items do.
class ShownCells {
 public:
  // The cells of rows that differ from what is shown, in row and column order; rows are shown from
  // then on.
  std::vector<CellChange> Update(const std::vector<BoardRow>& rows);
  std::size_t RowCount() const { return m_shown.size(); }
  // A cell's text as shown; empty outside the rows shown.
  const std::string& Cell(std::size_t row, std::size_t column) const;

 private:
  std::vector<BoardRow> m_shown;
  std::string m_none;
};
