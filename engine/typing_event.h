#pragma once

#include <string_view>

// What a Monkey did to its logger, or could not do, as the run's journal records it.
enum class TypingEvent { Band, Mode, Contact, Lost, NotFound, Command };

// The event's name in the journal.
constexpr std::string_view TypingEventName(TypingEvent event) {
  switch (event) {
    case TypingEvent::Band: return "band";
    case TypingEvent::Mode: return "mode";
    case TypingEvent::Contact: return "contact";
    case TypingEvent::Lost: return "lost";
    case TypingEvent::NotFound: return "not-found";
    case TypingEvent::Command: return "command";
  }
  return "";
}
