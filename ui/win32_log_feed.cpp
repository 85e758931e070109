#include "ui/win32_log_feed.h"

#include "ui/win32_controls.h"

namespace {

// A line waits at most this long for the pane, and one tick more: half a second at most. Lines
// reported on a tick go in on the third tick after.
constexpr auto kFlushAfter = std::chrono::milliseconds(350);

}  // namespace

void LogFeed::Attach(HWND edit) {
  m_edit = edit;
  m_pane.Attach(edit);
}

void LogFeed::Add(const std::string& line) {
  if (m_batch.Empty()) {
    m_waitingSince = std::chrono::steady_clock::now();
  }
  m_batch.Add(line);
}

void LogFeed::FlushIfDue(bool moreToCome) {
  if (!m_batch.Empty() && std::chrono::steady_clock::now() - m_waitingSince >= kFlushAfter) {
    Flush(moreToCome);
  }
}

void LogFeed::Flush(bool moreToCome) {
  if (m_batch.Empty()) {
    return;
  }
  const std::size_t shownLength = TextLength(m_edit);
  const LogEdit edit = m_batch.Take(shownLength, EditLimit(m_edit));
  m_pane.CutAndAppend(shownLength, edit.cut, edit.appended, moreToCome);
}
