// Any bytes as a journal: the reader returns entries or refuses the text naming a line within it.
// The CSV rows it reads, written back by the journal's own field writer, read again as the same
// rows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "journal/journal_reader.h"

namespace {

std::vector<std::vector<std::string>> Fields(const std::vector<CsvRow>& rows) {
  std::vector<std::vector<std::string>> fields;
  for (const CsvRow& row : rows) {
    fields.push_back(row.fields);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    ReadJournal(text);
  } catch (const JournalReadError& refused) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (refused.Line() < 1 || refused.Line() > lines || std::string(refused.what()).empty()) {
      std::abort();
    }
  }
  try {
    const std::vector<CsvRow> rows = ReadCsvRows(text);
    std::string written;
    for (const CsvRow& row : rows) {
      for (std::size_t i = 0; i < row.fields.size(); ++i) {
        if (i > 0) {
          written += ',';
        }
        AppendCsvField(written, row.fields[i]);
      }
      written += "\r\n";
    }
    if (Fields(ReadCsvRows(written)) != Fields(rows)) {
      std::fprintf(stderr, "rows written back read differently\n");
      std::abort();
    }
  } catch (const JournalReadError&) {
  }
  return 0;
}
