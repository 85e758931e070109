#include "ui/command_text.h"

namespace {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
}  // namespace

std::string CleanCommand(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  const std::string_view trimmed = text.substr(first, last - first + 1);
  return std::string(trimmed.substr(0, trimmed.find_first_not_of(COMMAND_CHARS)));
}
