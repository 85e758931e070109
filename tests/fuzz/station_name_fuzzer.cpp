// Any target pattern: the rule must admit exactly what the plain reference admits (an int
// conversion as the C standard defines it, with at most three digits of width and of precision);
// an admitted pattern must format, for every station number 1 to 50, within its bound and with
// the number in it; a refused one must come back as typed, never formatted. Under ASan a pattern
// that reached the formatter with arguments it does not get would fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/station_name.h"

namespace {

constexpr std::size_t kMaxField = 999;

// Skips up to three digits; false when there are more.
bool ReferenceField(const std::string& p, std::size_t& i) {
  int digits = 0;
  while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
    ++i;
    if (++digits > 3) return false;
  }
  return true;
}

StationPatternKind ReferenceKind(const std::string& p) {
  int conversions = 0;
  std::size_t i = 0;
  while (i < p.size()) {
    if (p[i] == '\0') return StationPatternKind::Invalid;
    if (p[i] != '%') {
      ++i;
      continue;
    }
    if (i + 1 < p.size() && p[i + 1] == '%') {
      i += 2;
      continue;
    }
    ++i;
    while (i < p.size() && (p[i] == '-' || p[i] == '+' || p[i] == ' ' || p[i] == '0')) ++i;
    if (!ReferenceField(p, i)) return StationPatternKind::Invalid;
    if (i < p.size() && p[i] == '.') {
      ++i;
      if (!ReferenceField(p, i)) return StationPatternKind::Invalid;
    }
    if (i >= p.size() || (p[i] != 'd' && p[i] != 'i')) return StationPatternKind::Invalid;
    ++i;
    if (++conversions > 1) return StationPatternKind::Invalid;
  }
  return conversions == 0 ? StationPatternKind::Constant : StationPatternKind::Numbered;
}

// The pattern with "%%" read as one percent sign: the name of every station of a constant one.
std::string Unescaped(const std::string& p) {
  std::string text;
  for (std::size_t i = 0; i < p.size(); ++i) {
    text += p[i];
    if (p[i] == '%') ++i;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pattern(reinterpret_cast<const char*>(data), size);
  const StationPatternKind kind = ClassifyStationPattern(pattern);
  if (kind != ReferenceKind(pattern)) std::abort();
  if (kind == StationPatternKind::Invalid) {
    if (FormatStationName(pattern, 7) != pattern) std::abort();
    return 0;
  }
  for (int number = 1; number <= 50; ++number) {
    const std::string name = FormatStationName(pattern, number);
    // The conversion gives at most max(width, precision + sign) characters.
    if (name.size() > pattern.size() + kMaxField + 1) std::abort();
    if (name.find('\0') != std::string::npos) std::abort();
    if (kind == StationPatternKind::Constant && name != Unescaped(pattern)) std::abort();
    if (kind == StationPatternKind::Numbered &&
        name.find(std::to_string(number)) == std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
