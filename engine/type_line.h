#pragma once

#include <string_view>

class Monkey;

// Types a whole line and Enter into the Monkey's logger at once, searching for the logger first
// when no live one is known, then pauses 100 ms so the logger can take the line. A logger that
// cannot be found is passed over in silence, without the pause. The Monkey's state, countdown
// and pending text are left as they were. True when the line was typed.
bool TypeLine(Monkey& monkey, std::string_view text);
