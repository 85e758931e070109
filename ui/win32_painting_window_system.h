#pragma once

#include <functional>

#include "engine/win32_window_system.h"

// The window system as the control window lends it to its Monkeys. Its pause keeps the window
// alive: for the whole time it paints every window of the thread and answers messages sent from
// other threads and processes, looking at least every 50 ms, and calls whileWaiting each time.
// Posted messages (input, clicks, timer ticks) stay queued until the pause and the handler around
// it are over; what a sent message asks of the window meanwhile is the window's to guard against.
class PaintingWindowSystem final : public Win32WindowSystem {
 public:
  explicit PaintingWindowSystem(std::function<void()> whileWaiting);

  void Pause(int milliseconds) override;

 private:
  std::function<void()> m_whileWaiting;
};
