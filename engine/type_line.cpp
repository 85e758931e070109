#include "engine/type_line.h"

#include <string>

#include "engine/monkey.h"

namespace {
constexpr unsigned char kEnter = '\r';
constexpr int kPauseAfterLineMs = 100;
}  // namespace

bool TypeLine(Monkey& monkey, std::string_view text, TypingEvent event) {
  if (!monkey.HasLiveTarget()) {
    monkey.FindTarget();
    if (!monkey.HasLiveTarget()) {
      if (!monkey.m_refusal.empty()) {
        monkey.NoteTyping(TypingEvent::Refused,
                          RefusedText(LineSubject(event, text), monkey.m_refusal));
      }
      return false;
    }
  }
  if (!monkey.m_pWindows->IsResponding(monkey.m_hTarget)) {
    monkey.NoteTyping(TypingEvent::Refused,
                      RefusedText(LineSubject(event, text), kNotRespondingReason));
    return false;
  }
  WindowSystem& windows = *monkey.m_pWindows;
  const std::string line = std::string(text) + static_cast<char>(kEnter);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!windows.PostChar(monkey.m_hTarget, static_cast<unsigned char>(line[i]))) {
      monkey.m_hTarget = 0;
      monkey.NoteTyping(
          TypingEvent::Undelivered,
          UndeliveredText(LineSubject(event, text), std::string_view(line).substr(0, i)));
      return false;
    }
  }
  monkey.NoteTyping(event, text);
  windows.Pause(kPauseAfterLineMs);
  return true;
}
