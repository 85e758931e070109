// Any bytes as a Cabrillo log: the reader returns contacts and skipped lines, never crashes, hangs
// or reads outside the input; every contact has its calls, band, mode and line, and every QSO:
// line is a contact or a skipped line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/text.h"
#include "logformat/cabrillo_reader.h"
#include "logformat/log_format.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool HasBlank(std::string_view field) {
  return field.find_first_of(std::string_view(" \t\r\n\x1a\v\f\0", 8)) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(LogFormatOf(text));
  const CabrilloLog log = ReadCabrillo(text);

  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  std::size_t qsoLines = 0;
  const char lineEnd = text.find('\n') != std::string_view::npos ? '\n' : '\r';
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(lineEnd, at);
    if (end == std::string_view::npos) end = text.size();
    if (EqualsIgnoringAsciiCase(SplitCabrilloLine(text.substr(at, end - at)).tag, "QSO"))
      ++qsoLines;
    at = end + 1;
  }
  if (log.log.contacts.size() + log.log.skippedCount != qsoLines) {
    Fail("a QSO: line neither read nor skipped");
  }
  if (log.log.skipped.size() > kListedSkippedLines ||
      log.log.skipped.size() > log.log.skippedCount) {
    Fail("more skipped lines listed than allowed or counted");
  }
  int lastLine = 0;
  for (const LogContact& contact : log.log.contacts) {
    if (contact.sentCall.empty() || contact.receivedCall.empty() || HasBlank(contact.sentCall) ||
        HasBlank(contact.receivedCall) || contact.band.empty() || contact.mode.empty() ||
        contact.utcMs % 60'000 != 0 || contact.line <= lastLine) {
      Fail("a contact without its calls, band, mode, whole minute or line in order");
    }
    lastLine = contact.line;
  }
  for (const SkippedLine& skipped : log.log.skipped) {
    if (skipped.line < 1 || skipped.field.size() > kSkippedFieldChars) {
      Fail("a skipped line without its line or with a long field");
    }
  }
  return 0;
}
