#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

// One line of a journal after its header.
struct JournalLine {
  std::string time, station, what, text;
  bool operator==(const JournalLine&) const = default;
};

// The lines of a journal file; nothing unless the file is whole: the header, then lines of four
// fields, each ending with CR LF.
std::optional<std::vector<JournalLine>> JournalLines(const std::string& path);

}  // namespace driver
