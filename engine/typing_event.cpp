#include "engine/typing_event.h"

#include <array>

std::string UndeliveredText(std::string_view subject, std::string_view delivered) {
  std::string note(subject);
  note += kDeliveredKey;
  note += delivered;
  return note;
}

std::string LineSubject(TypingEvent event, std::string_view text) {
  std::string subject(TypingEventName(event));
  subject += ' ';
  subject += text;
  return subject;
}

std::string RefusedText(std::string_view subject, std::string_view reason) {
  std::string note(subject);
  if (!note.empty()) note += ": ";
  note += reason;
  return note;
}

std::string CorrectedText(std::string_view callsign, std::string_view slip) {
  std::string note(callsign);
  note += kSlipKey;
  note += slip;
  return note;
}

bool IsLineNote(std::string_view text) {
  constexpr std::array kLines = {TypingEvent::Band, TypingEvent::Mode, TypingEvent::Command,
                                 TypingEvent::Abandoned};
  for (const TypingEvent line : kLines) {
    const std::string_view name = TypingEventName(line);
    if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == ' ') {
      return true;
    }
  }
  return false;
}

std::string_view UndeliveredCallsign(std::string_view text) {
  return text.substr(0, std::min(text.size(), text.rfind(kDeliveredKey)));
}
