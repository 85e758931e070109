#include "tools/driver/journal_lines.h"

#include <string_view>

#include "tools/driver/files.h"

namespace driver {

std::optional<std::vector<JournalLine>> JournalLines(const std::string& path) {
  const std::optional<std::string> content = ReadWholeFile(path);
  constexpr std::string_view kHeader = "time,station,what,text\r\n";
  if (!content || content->rfind(kHeader, 0) != 0) return std::nullopt;
  std::vector<JournalLine> lines;
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = kHeader.size(); i < content->size(); ++i) {
    const char c = (*content)[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < content->size() && (*content)[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\r' && i + 1 < content->size() && (*content)[i + 1] == '\n') {
      if (fields.size() != 4) return std::nullopt;
      lines.push_back({fields[0], fields[1], fields[2], fields[3]});
      fields.assign(1, "");
      ++i;
    } else {
      fields.back() += c;
    }
  }
  // Anything after the last line end is a line cut short.
  if (quoted || fields.size() != 1 || !fields[0].empty()) return std::nullopt;
  return lines;
}

}  // namespace driver
