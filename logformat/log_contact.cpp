#include "logformat/log_contact.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "base/text.h"

std::string_view ContactFaultText(ContactFault fault) {
  switch (fault) {
    case ContactFault::TooFewFields: return "too few fields";
    case ContactFault::NoBand: return "a frequency that is no band";
    case ContactFault::UnknownMode: return "an unknown mode";
    case ContactFault::BadDate: return "a date that is not one";
    case ContactFault::BadTime: return "a time that is not one";
    case ContactFault::NoCall: return "no received call";
    case ContactFault::FieldRunsIntoTag: return "a field that runs into the next tag";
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

namespace {

// The ADIF modes, and the submodes older programs write as the mode, that carry data.
constexpr std::string_view kAdifDataModes[] = {
    "FT8",   "FT4",  "JS8",    "MFSK",   "PSK",   "OLIVIA",  "CONTESTI", "MSK144", "FSK441", "FSK",
    "ISCAT", "HELL", "DOMINO", "THOR",   "THRB",  "MT63",    "PKT",      "PAC",    "PAX",    "ROS",
    "OPERA", "WSPR", "ARDOP",  "WINMOR", "VARA",  "DYNAMIC", "MTONE",    "CHIP",   "CLO",    "T10",
    "V4",    "TOR",  "AMTOR",  "PACTOR", "QRA64", "DATA",    "DIGI",
};
// Families of data submodes: "PSK31", "MFSK16", "JT65A", "OLIVIA 8/250", "Q65", "FST4W" ...
constexpr std::string_view kAdifDataModeFamilies[] = {
    "PSK",  "QPSK", "8PSK", "MFSK", "JT",  "OLIVIA", "DOMINO", "THOR", "HELL",  "FMHELL",
    "MT63", "Q65",  "FST4", "FSQ",  "ROS", "THRB",   "CHIP",   "PAC",  "OPERA",
};
// Digital voice (DIGITALVOICE and its submodes) is phone.
constexpr std::string_view kAdifVoiceModes[] = {
    "SSB", "USB", "LSB", "ESSB", "AM", "DIGITALVOICE", "C4FM", "DSTAR", "DMR", "FREEDV", "M17"};

bool StartsIgnoringAsciiCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

std::string_view LoggerModeOfAdifText(std::string_view text) {
  text = TrimBlanks(text);
  const auto is = [text](std::string_view mode) { return EqualsIgnoringAsciiCase(text, mode); };
  if (text.empty()) return {};
  if (std::any_of(std::begin(kAdifVoiceModes), std::end(kAdifVoiceModes), is)) return "SSB";
  if (is("FM")) return "FM";
  if (is("CW")) return "CW";
  if (is("RTTY") || is("RTTYM") || is("ASCI")) return "RTTY";
  if (std::any_of(std::begin(kAdifDataModes), std::end(kAdifDataModes), is) ||
      std::any_of(
          std::begin(kAdifDataModeFamilies), std::end(kAdifDataModeFamilies),
          [text](std::string_view family) { return StartsIgnoringAsciiCase(text, family); })) {
    return "DIGI";
  }
  return {};
}

}  // namespace

std::string_view LoggerModeOfAdif(std::string_view mode, std::string_view submode) {
  const std::string_view logger = LoggerModeOfAdifText(mode);
  return logger.empty() ? LoggerModeOfAdifText(submode) : logger;
}
