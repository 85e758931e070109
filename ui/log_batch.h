#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How much the log pane loses from its top when it fills up.
inline constexpr std::int64_t kLogCutChars = 1000;

// What a log pane of lines separated by "\r\n" is to become after one or more lines: its first
// cut characters removed, then appended added at its end.
struct LogEdit {
  std::size_t cut = 0;
  std::string appended;
};

// Lines waiting for the log pane. The pane is touched once for the whole batch, yet it ends with
// exactly the text that adding the lines one by one gives: before each line, a pane whose length
// has reached its limit minus 1000 loses its oldest 1000 characters (all of them when it holds
// fewer); the line follows a "\r\n", or stands alone in an empty pane.
class LogBatch {
 public:
  void Add(std::string_view line);
  bool Empty() const { return m_lines.empty(); }

  // The edit for a pane that now holds shownLength characters of a limit of limit, and empties
  // the batch. When cut reaches shownLength the pane's whole text goes.
  LogEdit Take(std::size_t shownLength, std::int64_t limit);

 private:
  std::vector<std::string> m_lines;
};
