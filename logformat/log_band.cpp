#include "logformat/log_band.h"

#include "base/text.h"

std::string_view LogBandOfKhz(std::int64_t khz) {
  for (const LogBand& band : kLogBands) {
    if (khz >= band.lowKhz && khz <= band.highKhz) return band.text;
  }
  return {};
}

std::string_view LogBandOfDesignator(std::string_view designator) {
  for (const LogBand& band : kLogBands) {
    if (!band.designator.empty() && EqualsIgnoringAsciiCase(designator, band.designator)) {
      return band.text;
    }
  }
  return {};
}
