/*
 * Maps frequencies, Cabrillo designators and ADIF band names to one set of band texts by walking
 * small tables. An empty result means no band, and the returned views point to constant text, so
 * they outlive the call.
 */
#include "logformat/log_band.h"

#include "base/text.h"

std::string_view LogBandOfKhz(std::int64_t khz) {
  for (const LogBand& band : kLogBands) {
    // Both edges belong to the band. The range of LIGHT, 0 to -1, holds no number, so 0 kHz finds
    // nothing.
    if (khz >= band.lowKhz && khz <= band.highKhz) return band.text;
  }
  return {};
}

std::string_view LogBandOfDesignator(std::string_view designator) {
  for (const LogBand& band : kLogBands) {
    // Without the empty test an empty designator would match "160", the first band that has none.
    if (!band.designator.empty() && EqualsIgnoringAsciiCase(designator, band.designator)) {
      return band.text;
    }
  }
  return {};
}

std::string_view LogBandOfAdifBand(std::string_view adifBand) {
  struct AdifBand {
    std::string_view adif;
    std::string_view text;
  };
  static constexpr AdifBand kAdifBands[] = {
      {"160m", "160"}, {"80m", "80"},     {"60m", "60"},    {"40m", "40"},    {"30m", "30"},
      {"20m", "20"},   {"17m", "17"},     {"15m", "15"},    {"12m", "12"},    {"10m", "10"},
      {"6m", "6"},     {"4m", "4"},       {"2m", "2"},      {"1.25m", "222"}, {"70cm", "432"},
      {"33cm", "902"}, {"23cm", "1.2G"},  {"13cm", "2.3G"}, {"9cm", "3.4G"},  {"6cm", "5.7G"},
      {"3cm", "10G"},  {"1.25cm", "24G"}, {"6mm", "47G"},   {"4mm", "75G"},   {"2.5mm", "122G"},
      {"2mm", "134G"}, {"1mm", "241G"},
  };
  const std::string_view name = TrimBlanks(adifBand);
  for (const AdifBand& band : kAdifBands) {
    if (EqualsIgnoringAsciiCase(name, band.adif)) return band.text;
  }
  return {};
}
