#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// The log pane's rule written out line by line, as a reference for the batched edits: before a
// line is added, a pane whose length has reached its limit minus 1000 loses its first 1000
// characters; the line then follows a "\r\n", or stands alone in an empty pane.
inline void AppendLineToPane(std::string& pane, std::string_view line, std::int64_t limit) {
  if (static_cast<std::int64_t>(pane.size()) >= limit - 1000) {
    pane.erase(0, std::min<std::size_t>(1000, pane.size()));
  }
  if (!pane.empty()) pane += "\r\n";
  pane += line;
}
