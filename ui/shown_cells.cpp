/*
 * Keeps a copy of the cell texts last shown and hands back just the cells in which new rows differ
 * from it; rows beyond the new count are dropped without a change being listed.
 */
#include "ui/shown_cells.h"

std::vector<CellChange> ShownCells::Update(const std::vector<BoardRow>& rows) {
  m_shown.resize(rows.size());
  std::vector<CellChange> changes;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < kBoardColumns.size(); ++column) {
      if (m_shown[row][column] != rows[row][column]) {
        m_shown[row][column] = rows[row][column];
        changes.push_back({row, column, rows[row][column]});
      }
    }
  }
  return changes;
}

const std::string& ShownCells::Cell(std::size_t row, std::size_t column) const {
  if (row >= m_shown.size() || column >= kBoardColumns.size()) {
    return m_none;
  }
  return m_shown[row][column];
}
