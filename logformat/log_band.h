#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The bands of contest logs, named as the loggers take them: metres up to 2 m ("160", "80", "60",
// "40", "30", "20", "17", "15", "12", "10", "6", "4", "2"), then the contest designators in MHz or
// GHz ("222", "432", "902", "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G",
// "134G", "241G"), and "LIGHT".

struct LogBand {
  std::string_view text;
  std::string_view designator;  // Cabrillo's name of the band, where it has one
  std::int64_t lowKhz;
  std::int64_t highKhz;
};

// Every band, from the lowest frequency up.
inline constexpr std::array<LogBand, 28> kLogBands = {{
    {"160", "", 1'800, 2'000},
    {"80", "", 3'500, 4'000},
    {"60", "", 5'060, 5'450},
    {"40", "", 7'000, 7'300},
    {"30", "", 10'100, 10'150},
    {"20", "", 14'000, 14'350},
    {"17", "", 18'068, 18'168},
    {"15", "", 21'000, 21'450},
    {"12", "", 24'890, 24'990},
    {"10", "", 28'000, 29'700},
    {"6", "50", 50'000, 54'000},
    {"4", "70", 70'000, 71'000},
    {"2", "144", 144'000, 148'000},
    {"222", "222", 222'000, 225'000},
    {"432", "432", 420'000, 450'000},
    {"902", "902", 902'000, 928'000},
    {"1.2G", "1.2G", 1'240'000, 1'300'000},
    {"2.3G", "2.3G", 2'300'000, 2'450'000},
    {"3.4G", "3.4G", 3'300'000, 3'500'000},
    {"5.7G", "5.7G", 5'650'000, 5'925'000},
    {"10G", "10G", 10'000'000, 10'500'000},
    {"24G", "24G", 24'000'000, 24'250'000},
    {"47G", "47G", 47'000'000, 47'200'000},
    {"75G", "75G", 75'500'000, 81'000'000},
    {"122G", "122G", 119'980'000, 123'000'000},
    {"134G", "134G", 134'000'000, 149'000'000},
    {"241G", "241G", 241'000'000, 250'000'000},
    {"LIGHT", "LIGHT", 0, -1},  // no frequency
}};

// The band holding a frequency in kHz, by the widest of the regions' edges; empty when none does.
std::string_view LogBandOfKhz(std::int64_t khz);

// The band a Cabrillo band designator names ("50" is "6", "144" is "2", "1.2G", "LIGHT"; letters
// in any case); empty for any other text.
std::string_view LogBandOfDesignator(std::string_view designator);

// The band an ADIF band name names ("20m", "70cm", "23cm", "1.25m" is "222"; letters in any case,
// end blanks dropped); empty for any other text and for ADIF's bands without a logger's band
// ("2190m", "630m", "8m", "submm").
std::string_view LogBandOfAdifBand(std::string_view adifBand);
