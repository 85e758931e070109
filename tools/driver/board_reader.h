#pragma once

// Reads Vorkaple's station board from outside, as a screen reader or another program would: the
// list view's item count, each item's texts, the column titles (from the list view and from its
// header), the focused row and a row's place, through records and a buffer placed in Vorkaple's
// own process.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace driver {

// The board's texts, a row per station, a cell per column.
using BoardTexts = std::vector<std::vector<std::string>>;

class BoardReader {
 public:
  BoardReader(HWND board, DWORD processId);
  ~BoardReader();
  BoardReader(const BoardReader&) = delete;
  BoardReader& operator=(const BoardReader&) = delete;

  // Every row's texts as the board shows them now; nothing when the process cannot be read.
  std::optional<BoardTexts> Read(int columns) const;
  // The column titles, asked of the list view (LVM_GETCOLUMN), or of its header (HDM_GETITEM).
  std::optional<std::vector<std::string>> ColumnTitles(int columns) const;
  std::optional<std::vector<std::string>> HeaderTitles() const;
  // The row that has the focus, -1 for none.
  std::optional<int> FocusedRow() const;
  // A row's box in the board's client area.
  std::optional<RECT> RowBox(int row) const;

 private:
  std::optional<std::string> Cell(int row, int column) const;
  // Sends message with the record, placed in the process, and reads the text buffer and the
  // record back; nothing when the board answers 0.
  template <typename Record>
  std::optional<std::string> ReadText(HWND window, UINT message, WPARAM wParam,
                                      Record& record) const;

  HWND m_board;
  HANDLE m_process = nullptr;
  void* m_remote = nullptr;  // a record followed by the text buffer
};

}  // namespace driver
