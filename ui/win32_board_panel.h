#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/monkey_status.h"
#include "engine/steady_clock.h"
#include "engine/typing_event.h"
#include "ui/station_board.h"
#include "ui/win32_board_view.h"

// The station board as the control window keeps it: the model (StationBoard) fed with the
// Monkeys' statuses and notes, its list view (BoardView), and the copy by Ctrl+C or the context
// menu. Its times are the run's steady clock's.
class BoardPanel {
 public:
  explicit BoardPanel(SteadyClock& clock) : m_clock(clock) {}

  // Makes the list view with id boardId over box in the dialog (BoardView::Create).
  bool Create(HWND dialog, int boardId, int summaryId, int labelId, const RECT& box) {
    return m_view.Create(dialog, boardId, summaryId, labelId, box);
  }

  // As StationBoard's, at the clock's time.
  void Start(const std::vector<std::string>& stations, int chosenRate, const UtcTime& startUtc);
  void ChangeRate(int chosenRate) { m_model.ChangeRate(chosenRate); }
  void ShowReplay(std::int64_t spanMs, double speed) { m_model.ShowReplay(spanMs, speed); }
  void Stop();
  void TakeStatus(std::string_view station, MonkeyStatus status);
  void TakeNote(std::string_view station, TypingEvent event);
  void TakeLag(std::string_view station, std::int64_t lagMs) { m_model.TakeLag(station, lagMs); }

  // Shows the board (BoardView::Refresh).
  void Refresh(bool force);

  // Takes a WM_NOTIFY's lParam: answers the list's requests for texts, copies on Ctrl+C.
  void OnNotify(LPARAM lParam);
  // Takes a WM_CONTEXTMENU: shows the board's menu and copies when asked. False when the menu is
  // not the board's.
  bool OnContextMenu(HWND dialog, WPARAM wParam, LPARAM lParam);

 private:
  StationBoard::Time Now() { return StationBoard::Time(m_clock.NowMs()); }

  SteadyClock& m_clock;
  StationBoard m_model;
  BoardView m_view;
};
