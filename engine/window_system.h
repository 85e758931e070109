#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// A window of the desktop, as the window system names it; 0 names no window.
using WindowHandle = std::uintptr_t;

// Room for a window title read the way the engine reads it: at most 255 characters and a NUL.
using TitleBuffer = std::array<char, 256>;

// A process's integrity level as the system ranks them: the higher, the more privileged
// (0x1000 low, 0x2000 medium, 0x3000 high, 0x4000 system).
using IntegrityLevel = std::uint32_t;

// The window-system operations the engine relies on, and nothing more. The Win32 implementation
// lives in win32_window_system.h; tests use fakes.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Calls visit once for each top-level window, in the system's order, until visit returns false.
  virtual void EnumerateTopLevel(const std::function<bool(WindowHandle)>& visit) = 0;

  // The window's title, cut to its first 255 characters, read into buffer; empty for a window
  // without a title.
  virtual std::string_view ReadTitle(WindowHandle window, TitleBuffer& buffer) = 0;

  // True while the window exists.
  virtual bool IsLive(WindowHandle window) = 0;

  // Queues one typed character (WM_CHAR, the byte's value, lParam 0) to the window; it arrives
  // after the characters queued before it. False when the system refused it: the window is gone
  // or its queue is full. True is no proof of delivery: a window of a higher integrity level may
  // drop it all the same, which is why targets are checked with WindowIntegrity first.
  virtual bool PostChar(WindowHandle window, unsigned char code) = 0;

  // False while the thread of the window has stopped taking its messages (hung).
  virtual bool IsResponding(WindowHandle window) = 0;

  // The integrity level of the process that owns the window; nothing when it cannot be read, as
  // when that process cannot be opened from here.
  virtual std::optional<IntegrityLevel> WindowIntegrity(WindowHandle window) = 0;

  // The integrity level of this process.
  virtual IntegrityLevel OwnIntegrity() = 0;

  // Returns after the time, not sooner. Nothing of the engine runs meanwhile; whether the calling
  // thread's windows paint is the implementation's to say.
  virtual void Pause(int milliseconds) = 0;
};
