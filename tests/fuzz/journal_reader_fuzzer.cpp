// Any bytes as a journal: the reader returns contacts or refuses the file with a one-line message
// naming it.
// The CSV rows it reads, written back by the journal's own field writer, read again as the same
// rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "reconcile/journal_reader.h"

namespace {

std::vector<std::vector<std::string>> Fields(const std::vector<reconcile::CsvRow>& rows) {
  std::vector<std::vector<std::string>> fields;
  for (const reconcile::CsvRow& row : rows) {
    fields.push_back(row.fields);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    reconcile::ReadJournal(text, "f.csv");
  } catch (const reconcile::UnusableInput& unusable) {
    const std::string message = unusable.what();
    if (!message.starts_with("f.csv:") || message.find('\n') != std::string::npos) {
      std::abort();
    }
  }
  try {
    const std::vector<reconcile::CsvRow> rows = reconcile::ReadCsvRows(text, "f.csv");
    std::string written;
    for (const reconcile::CsvRow& row : rows) {
      for (std::size_t i = 0; i < row.fields.size(); ++i) {
        if (i > 0) {
          written += ',';
        }
        AppendCsvField(written, row.fields[i]);
      }
      written += "\r\n";
    }
    if (Fields(reconcile::ReadCsvRows(written, "again.csv")) != Fields(rows)) {
      std::fprintf(stderr, "rows written back read differently\n");
      std::abort();
    }
  } catch (const reconcile::UnusableInput&) {
  }
  return 0;
}
