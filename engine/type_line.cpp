#include "engine/type_line.h"

#include "engine/monkey.h"

namespace {
constexpr unsigned char kEnter = '\r';
constexpr int kPauseAfterLineMs = 100;
}  // namespace

bool TypeLine(Monkey& monkey, std::string_view text) {
  if (!monkey.HasLiveTarget()) {
    monkey.FindTarget();
    if (!monkey.HasLiveTarget()) {
      return false;
    }
  }
  WindowSystem& windows = *monkey.m_pWindows;
  for (const char c : text) {
    windows.PostChar(monkey.m_hTarget, static_cast<unsigned char>(c));
  }
  windows.PostChar(monkey.m_hTarget, kEnter);
  windows.Pause(kPauseAfterLineMs);
  return true;
}
