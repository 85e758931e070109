/*
 * Trims the text before cutting it, since a leading blank would otherwise leave an empty command.
 */
#include "ui/command_text.h"

#include "base/text.h"

namespace {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
}  // namespace

std::string CleanCommand(std::string_view text) {
  const std::string_view trimmed = Trim(text, kWhiteSpace);
  return std::string(trimmed.substr(0, trimmed.find_first_not_of(COMMAND_CHARS)));
}
