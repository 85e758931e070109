#include "logformat/log_format.h"

#include <array>

#include "base/text.h"
#include "logformat/cabrillo_reader.h"

namespace {

bool HoldsAdifTag(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kTags = {"EOH>", "EOR>", "CALL:", "QSO_DATE:"};
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    for (const std::string_view tag : kTags) {
      if (EqualsIgnoringAsciiCase(rest.substr(0, tag.size()), tag)) return true;
    }
  }
  return false;
}

}  // namespace

LogFormat LogFormatOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool firstLine = true;
  bool contactLine = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (Trim(line, " \t\x1a").empty()) continue;
    const std::string_view tag = SplitCabrilloLine(line).tag;
    if (firstLine && EqualsIgnoringAsciiCase(tag, "START-OF-LOG")) return LogFormat::Cabrillo;
    firstLine = false;
    contactLine = contactLine || EqualsIgnoringAsciiCase(tag, "QSO");
  }
  if (HoldsAdifTag(text)) return LogFormat::Adif;
  return contactLine ? LogFormat::Cabrillo : LogFormat::Neither;
}
