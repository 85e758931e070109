#pragma once

#include <string>
#include <string_view>

namespace reconcile {

// Text as it can be shown on one line: control characters become escapes ("\r", "\n", "\t",
// "\x1B"); other bytes stay as they are.
std::string Printable(std::string_view text);

}  // namespace reconcile
