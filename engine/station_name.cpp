#include "engine/station_name.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::size_t kMaxFieldDigits = 3;

// Skips a run of at most kMaxFieldDigits digits; false when the run is longer.
bool SkipField(std::string_view pattern, std::size_t& at) {
  const std::size_t start = at;
  while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9') {
    ++at;
  }
  return at - start <= kMaxFieldDigits;
}

}  // namespace

StationPatternKind ClassifyStationPattern(std::string_view pattern) {
  int conversions = 0;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '\0') {
      return StationPatternKind::Invalid;
    }
    if (pattern[at] != '%') {
      continue;
    }
    ++at;
    if (at < pattern.size() && pattern[at] == '%') {
      continue;
    }
    while (at < pattern.size() &&
           std::string_view("-+ 0").find(pattern[at]) != std::string_view::npos) {
      ++at;
    }
    if (!SkipField(pattern, at)) {
      return StationPatternKind::Invalid;
    }
    if (at < pattern.size() && pattern[at] == '.') {
      ++at;
      if (!SkipField(pattern, at)) {
        return StationPatternKind::Invalid;
      }
    }
    if (at >= pattern.size() || (pattern[at] != 'd' && pattern[at] != 'i') || ++conversions > 1) {
      return StationPatternKind::Invalid;
    }
  }
  return conversions == 0 ? StationPatternKind::Constant : StationPatternKind::Numbered;
}

std::string FormatStationName(std::string_view pattern, int number) {
  if (ClassifyStationPattern(pattern) == StationPatternKind::Invalid) {
    return std::string(pattern);
  }
  const std::string format(pattern);
  // The rule above admits only an int conversion with bounded width and precision.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
  const int length = std::snprintf(nullptr, 0, format.c_str(), number);
  std::string name(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(name.data(), name.size() + 1, format.c_str(), number);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  return name;
}
