#pragma once

#include <string>
#include <string_view>

// What a Monkey did to its logger, or could not do, as the run's journal records it.
// Undelivered: the system refused a character (the logger closed, or its queue is full) or the
// logger stopped answering, so the rest of the line was not typed. Refused: a logger was found
// but not typed into.
enum class TypingEvent { Band, Mode, Contact, NotFound, Command, Undelivered, Refused };

// The event's name in the journal.
constexpr std::string_view TypingEventName(TypingEvent event) {
  switch (event) {
    case TypingEvent::Band: return "band";
    case TypingEvent::Mode: return "mode";
    case TypingEvent::Contact: return "contact";
    case TypingEvent::NotFound: return "not-found";
    case TypingEvent::Command: return "command";
    case TypingEvent::Undelivered: return "undelivered";
    case TypingEvent::Refused: return "refused";
  }
  return "";
}

// The text noted for a line typed only in part: the line's text, then what of the whole line
// (text, and for a callsign its blank, then Enter) had been delivered, "K1ABC;delivered=K1".
inline constexpr std::string_view kDeliveredKey = ";delivered=";
inline std::string UndeliveredText(std::string_view text, std::string_view delivered) {
  std::string note(text);
  note += kDeliveredKey;
  note += delivered;
  return note;
}

// The reason noted when a logger is passed over because it does not answer.
inline constexpr std::string_view kNotRespondingReason = "the logger is not responding";
