#include "engine/type_line.h"

#include "engine/monkey.h"

namespace {
constexpr unsigned char kEnter = '\r';
constexpr int kPauseAfterLineMs = 100;
}  // namespace

void TypeLine(Monkey& monkey, std::string_view text, TypingEvent event) {
  if (!monkey.HasLiveTarget()) {
    monkey.FindTarget();
    if (!monkey.HasLiveTarget()) {
      return;
    }
  }
  WindowSystem& windows = *monkey.m_pWindows;
  for (const char c : text) {
    windows.PostChar(monkey.m_hTarget, static_cast<unsigned char>(c));
  }
  windows.PostChar(monkey.m_hTarget, kEnter);
  monkey.NoteTyping(event, text);
  windows.Pause(kPauseAfterLineMs);
}
