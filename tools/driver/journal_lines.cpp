#include "tools/driver/journal_lines.h"

#include <string_view>

#include "base/file_bytes.h"
#include "journal/journal_reader.h"

namespace driver {

std::optional<std::vector<JournalLine>> JournalLines(const std::string& path) {
  const std::optional<std::string> content = ReadFileBytes(path);
  // A journal is written a whole line at a time: anything after the last line end is a line cut
  // short, which the reader would take for a last line without its end.
  if (!content || !std::string_view(*content).ends_with("\r\n")) return std::nullopt;
  try {
    std::vector<JournalLine> lines;
    for (JournalEntry& entry : ReadJournal(*content)) {
      lines.push_back({std::move(entry.time), std::move(entry.station), std::move(entry.what),
                       std::move(entry.text)});
    }
    return lines;
  } catch (const JournalReadError&) {
    return std::nullopt;
  }
}

}  // namespace driver
