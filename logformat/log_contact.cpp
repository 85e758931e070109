#include "logformat/log_contact.h"

#include <array>
#include <utility>

#include "base/text.h"

std::string_view ContactFaultText(ContactFault fault) {
  switch (fault) {
    case ContactFault::TooFewFields: return "too few fields";
    case ContactFault::NoBand: return "a frequency that is no band";
    case ContactFault::UnknownMode: return "an unknown mode";
    case ContactFault::BadDate: return "a date that is not one";
    case ContactFault::BadTime: return "a time that is not one";
  }
  return "unreadable";
}

void ContestLog::Skip(int line, ContactFault fault, std::string_view field) {
  ++skippedCount;
  if (skipped.size() < kListedSkippedLines) {
    skipped.push_back({line, fault, std::string(field.substr(0, kSkippedFieldChars))});
  }
}

std::string_view LoggerModeOf(std::string_view loggedMode) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kModes = {{
      {"CW", "CW"},
      {"PH", "SSB"},
      {"FM", "FM"},
      {"RY", "RTTY"},
      {"DG", "DIGI"},
  }};
  for (const auto& [logged, logger] : kModes) {
    if (EqualsIgnoringAsciiCase(loggedMode, logged)) return logger;
  }
  return {};
}
