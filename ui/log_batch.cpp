#include "ui/log_batch.h"

#include <algorithm>

void LogBatch::Add(std::string_view line) { m_lines.emplace_back(line); }

LogEdit LogBatch::Take(std::size_t shownLength, std::int64_t limit) {
  LogEdit edit;
  // The pane as it would be after each line: the shown text less edit.cut at its top, then
  // edit.appended.
  auto length = static_cast<std::int64_t>(shownLength);
  for (const std::string& line : m_lines) {
    if (length >= limit - kLogCutChars) {
      const auto removed = static_cast<std::size_t>(std::min(kLogCutChars, length));
      const std::size_t fromShown = std::min(removed, shownLength - edit.cut);
      edit.cut += fromShown;
      edit.appended.erase(0, removed - fromShown);
      length -= static_cast<std::int64_t>(removed);
    }
    const std::string_view separator = length > 0 ? "\r\n" : "";
    edit.appended.append(separator).append(line);
    length += static_cast<std::int64_t>(separator.size() + line.size());
  }
  m_lines.clear();
  return edit;
}
