#pragma once

#include <string>
#include <string_view>

// What a Monkey did to its logger, or could not do, as the run's journal records it.
// Undelivered: the system refused a character (the logger closed, or its queue is full) or the
// logger stopped answering, so the rest of the line was not typed. Refused: a logger was found
// but not typed into. Corrected and Dupe are notes on the contact that follows them at once;
// Abandoned is an entry typed in part and taken back, never a contact. Exchange is a note on the
// contact that follows it at the same moment: the whole entry typed, "K1ABC 599 05".
enum class TypingEvent {
  Band,
  Mode,
  Contact,
  NotFound,
  Command,
  Undelivered,
  Refused,
  Corrected,
  Dupe,
  Abandoned,
  Exchange,
};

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
    case TypingEvent::Corrected: return "corrected";
    case TypingEvent::Dupe: return "dupe";
    case TypingEvent::Abandoned: return "abandoned";
    case TypingEvent::Exchange: return "exchange";
  }
  return "";
}

// The texts of Undelivered and Refused notes. A contact's: "K1ABC;delivered=K1" (the callsign,
// then the keys of its entry that went out, Backspaces included) and the bare reason. A line's
// (band, mode, command) and an abandoned entry's begin with its kind and text:
// "mode SSB;delivered=S", "mode SSB: <reason>", "abandoned K1A;delivered=K1". Callsigns hold no
// blank, so the two never look alike.
inline constexpr std::string_view kDeliveredKey = ";delivered=";

std::string UndeliveredText(std::string_view subject, std::string_view delivered);

// "mode SSB" for a line; the subject of its notes.
std::string LineSubject(TypingEvent event, std::string_view text);

// "mode SSB: <reason>" for a line; the bare reason for a contact (subject empty).
std::string RefusedText(std::string_view subject, std::string_view reason);

// The text of a Corrected note: "K1ABC;slip=K1AXB", the callsign entered, then the entry as it
// stood when the slip was noticed.
inline constexpr std::string_view kSlipKey = ";slip=";

std::string CorrectedText(std::string_view callsign, std::string_view slip);

// True when an Undelivered or Refused note's text is about a line or an abandoned entry, not a
// contact.
bool IsLineNote(std::string_view text);

// The callsign of a contact's Undelivered note: the text before its last kDeliveredKey.
std::string_view UndeliveredCallsign(std::string_view text);

// The reason noted when a logger is passed over because it does not answer.
inline constexpr std::string_view kNotRespondingReason = "the logger is not responding";
