#include "reconcile/bands.h"

#include <array>
#include <cstdint>
#include <optional>

#include "base/text.h"

namespace reconcile {

namespace {

struct Band {
  std::string_view name;
  std::int64_t lowHz;
  std::int64_t highHz;
};

// ADIF's bands and their edges.
constexpr std::array<Band, 33> kAdifBands = {{
    {"2190m", 135'700, 137'800},
    {"630m", 472'000, 479'000},
    {"560m", 501'000, 504'000},
    {"160m", 1'800'000, 2'000'000},
    {"80m", 3'500'000, 4'000'000},
    {"60m", 5'060'000, 5'450'000},
    {"40m", 7'000'000, 7'300'000},
    {"30m", 10'100'000, 10'150'000},
    {"20m", 14'000'000, 14'350'000},
    {"17m", 18'068'000, 18'168'000},
    {"15m", 21'000'000, 21'450'000},
    {"12m", 24'890'000, 24'990'000},
    {"10m", 28'000'000, 29'700'000},
    {"8m", 40'000'000, 45'000'000},
    {"6m", 50'000'000, 54'000'000},
    {"5m", 54'000'001, 69'900'000},
    {"4m", 70'000'000, 71'000'000},
    {"2m", 144'000'000, 148'000'000},
    {"1.25m", 222'000'000, 225'000'000},
    {"70cm", 420'000'000, 450'000'000},
    {"33cm", 902'000'000, 928'000'000},
    {"23cm", 1'240'000'000, 1'300'000'000},
    {"13cm", 2'300'000'000, 2'450'000'000},
    {"9cm", 3'300'000'000, 3'500'000'000},
    {"6cm", 5'650'000'000, 5'925'000'000},
    {"3cm", 10'000'000'000, 10'500'000'000},
    {"1.25cm", 24'000'000'000, 24'250'000'000},
    {"6mm", 47'000'000'000, 47'200'000'000},
    {"4mm", 75'500'000'000, 81'000'000'000},
    {"2.5mm", 119'980'000'000, 123'000'000'000},
    {"2mm", 134'000'000'000, 149'000'000'000},
    {"1mm", 241'000'000'000, 250'000'000'000},
    {"submm", 300'000'000'000, 7'500'000'000'000},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (AsciiLower(a[at]) != AsciiLower(b[at])) return false;
  }
  return true;
}

// A frequency in MHz as whole Hz: digits, then maybe a point and more digits (past the Hz
// dropped). Nothing longer than a band's edge can be.
std::optional<std::int64_t> ParseHz(std::string_view mhz) {
  mhz = TrimBlanks(mhz);
  std::int64_t hz = 0;
  std::size_t at = 0;
  for (; at < mhz.size() && mhz[at] >= '0' && mhz[at] <= '9'; ++at) {
    if (at >= 8) return std::nullopt;
    hz = hz * 10 + (mhz[at] - '0');
  }
  const bool whole = at > 0;
  std::int64_t scale = 1'000'000;
  hz *= scale;
  if (at < mhz.size() && mhz[at] == '.') {
    for (++at; at < mhz.size() && mhz[at] >= '0' && mhz[at] <= '9'; ++at) {
      scale /= 10;
      hz += (mhz[at] - '0') * scale;
    }
  }
  if (at != mhz.size() || (!whole && scale == 1'000'000)) return std::nullopt;
  return hz;
}

}  // namespace

std::string_view BandName(std::string_view text) {
  // A journal's "20" is "20m"; "70c" is no band.
  const bool metres = !text.empty() && text.back() >= '0' && text.back() <= '9';
  for (const Band& band : kAdifBands) {
    if (SameLetters(text, band.name) ||
        (metres && text.size() + 1 == band.name.size() && band.name.back() == 'm' &&
         text == band.name.substr(0, text.size()))) {
      return band.name;
    }
  }
  return {};
}

std::string_view BandOfFrequency(std::string_view mhz) {
  const std::optional<std::int64_t> hz = ParseHz(mhz);
  if (!hz) return {};
  for (const Band& band : kAdifBands) {
    if (*hz >= band.lowHz && *hz <= band.highHz) return band.name;
  }
  return {};
}

bool Misfiled(std::string_view typedBand, std::string_view typedMode, std::string_view loggedBand,
              std::string_view loggedMode) {
  // Called for every found contact: the same text, as a rule, is not looked up.
  bool otherBand = false;
  if (!typedBand.empty() && !loggedBand.empty() && typedBand != loggedBand) {
    const std::string_view typedName = BandName(typedBand);
    const std::string_view loggedName = BandName(loggedBand);
    otherBand = !typedName.empty() && !loggedName.empty() && typedName != loggedName;
  }
  const bool otherMode =
      !typedMode.empty() && !loggedMode.empty() && !SameLetters(typedMode, loggedMode);
  return otherBand || otherMode;
}

}  // namespace reconcile
