#include "ui/win32_painting_window_system.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

namespace {
// Windows judges a window hung once it has not looked at its messages for 5 s.
constexpr std::chrono::milliseconds kLookEvery{50};
}  // namespace

PaintingWindowSystem::PaintingWindowSystem(std::function<void()> whileWaiting)
    : m_whileWaiting(std::move(whileWaiting)) {}

void PaintingWindowSystem::Pause(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    m_whileWaiting();
    // Sent messages are delivered by any look at the queue; of the queued ones only paint.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) {
      DispatchMessageA(&message);
    }
    const auto now = Clock::now();
    if (now >= end) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
        std::min(end - now, Clock::duration(kLookEvery)));
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait.count()),
                              QS_PAINT | QS_SENDMESSAGE);
    // Work that comes due now waits for the next pause or the end of the handler, rather than
    // lengthen this one.
    if (Clock::now() >= end) return;
  }
}
