// Any text in the free-command box: Send's cleaning must give what the plain reference gives, and
// nothing but the command characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/command_text.h"

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsCommandChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.';
}

// Trim white space at both ends, then keep the leading run of command characters.
std::string ReferenceClean(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && IsWhiteSpace(text[first])) ++first;
  std::size_t end = text.size();
  while (end > first && IsWhiteSpace(text[end - 1])) --end;
  std::string kept;
  for (std::size_t i = first; i < end && IsCommandChar(text[i]); ++i) kept += text[i];
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string cleaned = CleanCommand(text);
  if (cleaned != ReferenceClean(text)) std::abort();
  for (const char c : cleaned) {
    if (COMMAND_CHARS.find(c) == std::string_view::npos) std::abort();
  }
  return 0;
}
