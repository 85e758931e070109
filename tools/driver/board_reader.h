#pragma once

// Reads Vorkaple's station board from outside, as a screen reader or another program would: the
// list view's item count, and each item's texts through a record and a buffer placed in
// Vorkaple's own process.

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

 private:
  std::optional<std::string> Cell(int row, int column) const;

  HWND m_board;
  HANDLE m_process = nullptr;
  void* m_remote = nullptr;  // an LVITEMA followed by the text buffer
};

}  // namespace driver
