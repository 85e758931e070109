#pragma once

#include <string_view>

#include "engine/typing_event.h"

class Monkey;

// Types a whole line and Enter into the Monkey's logger at once, searching for the logger first
// when no live one is known, notes the line to the Monkey's owner as event, then pauses 100 ms so
// the logger can take the line. A logger that cannot be found is passed over in silence, without
// a note or the pause; one that is found but refused, or that does not respond, is passed over
// with a Refused note. When the system refuses a character, the rest of the line is dropped, the
// target forgotten and the line noted as Undelivered, without the pause. Those notes name the
// line ("mode SSB"; see typing_event.h). The Monkey's state,
// countdown and pending text are left as they were. True when the whole line was posted.
bool TypeLine(Monkey& monkey, std::string_view text, TypingEvent event);
