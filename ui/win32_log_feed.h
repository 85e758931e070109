#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "ui/log_batch.h"
#include "ui/win32_log_pane.h"

// The log pane fed in batches: lines wait in a LogBatch and go into the pane together, so that
// during a run the pane is touched at most about twice a second, each line shown within half a
// second of its report. The pane ends with the text that adding them one at a time gives.
class LogFeed {
 public:
  void Attach(HWND edit);

  // Queues a line for the next flush.
  void Add(const std::string& line);
  // Puts the waiting lines into the pane. With moreToCome (a run goes on) the pane may be left
  // dragged until the next flush (LogPane).
  void Flush(bool moreToCome);
  // Flushes once the oldest waiting line has waited 350 ms.
  void FlushIfDue(bool moreToCome);

 private:
  HWND m_edit = nullptr;
  LogBatch m_batch;
  LogPane m_pane;
  std::chrono::steady_clock::time_point m_waitingSince;
};
