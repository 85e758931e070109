/*
 * Stamps the run's calls with the steady clock's present time and passes them to the station
 * model, then hands that model to the list view for drawing and copying.
 */
#include "ui/win32_board_panel.h"

void BoardPanel::Start(const std::vector<std::string>& stations, int chosenRate,
                       const UtcTime& startUtc) {
  m_model.Start(stations, chosenRate, Now(), startUtc);
}

void BoardPanel::Stop() { m_model.Stop(Now()); }

void BoardPanel::TakeStatus(std::string_view station, MonkeyStatus status) {
  m_model.TakeStatus(station, status);
}

void BoardPanel::TakeNote(std::string_view station, TypingEvent event) {
  m_model.TakeNote(station, event, Now());
}

void BoardPanel::Refresh(bool force) { m_view.Refresh(m_model, Now(), force); }

void BoardPanel::OnNotify(LPARAM lParam) {
  if (m_view.OnNotify(lParam)) {
    m_view.Copy(m_model, Now());
  }
}

bool BoardPanel::OnContextMenu(HWND dialog, WPARAM wParam, LPARAM lParam) {
  // The null test is needed before Create: a null wParam would then equal the view's null window.
  if (reinterpret_cast<HWND>(wParam) != m_view.Window() || m_view.Window() == nullptr) {
    return false;
  }
  if (m_view.ChooseFromMenu(dialog, lParam)) {
    m_view.Copy(m_model, Now());
  }
  return true;
}
