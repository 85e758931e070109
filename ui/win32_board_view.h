#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <vector>

#include "ui/shown_cells.h"
#include "ui/station_board.h"

// The station board on screen: a report-view list view with a column per board column and a row
// per station, and the summary line above it. It only shows what StationBoard computes.
//
// The list view is made here, after the template's controls, and guarded as a list view
// (GuardListView): screen readers and other programs may read it, nothing else.
class BoardView {
 public:
  BoardView() = default;
  BoardView(const BoardView&) = delete;
  BoardView& operator=(const BoardView&) = delete;

  // Makes the list view with id boardId over box in the dialog, its columns, and takes the
  // summary line, a static text control of the template. The list view comes right after the
  // label labelId in the dialog's order, which names it and gives its place in the tab order.
  // False, with the system's error code, when the list view could not be made.
  bool Create(HWND dialog, int boardId, int summaryId, int labelId, const RECT& box);
  HWND Window() const { return m_board; }

  // Shows the board at now: only the rows in view whose texts changed are drawn again, and the
  // summary when it changed. Without force, at most every 0.9 s.
  void Refresh(const StationBoard& board, StationBoard::Time now, bool force);

  // Puts the board's text on the clipboard.
  void Copy(const StationBoard& board, StationBoard::Time now) const;

  // Takes a WM_NOTIFY's lParam: answers the list's requests for the texts it draws, and returns
  // true for its notice of a Ctrl+C.
  bool OnNotify(LPARAM notice) const;
  // Shows the board's context menu at a screen point (-1, -1: under the board's corner); true when
  // Copy was chosen.
  bool ChooseFromMenu(HWND dialog, LPARAM point) const;

 private:
  const std::string& ShownText(int row, int column) const;
  void InvalidateCells(const std::vector<CellChange>& changes) const;

  HWND m_board = nullptr;
  HWND m_summary = nullptr;
  ShownCells m_shown;
  std::string m_shownSummary;
  std::optional<StationBoard::Time> m_lastRefresh;
};
