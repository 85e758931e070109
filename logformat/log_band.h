#pragma once

#include <cstdint>
#include <string_view>

// The bands of contest logs, named as the loggers take them: metres up to 2 m ("160", "80", "60",
// "40", "30", "20", "17", "15", "12", "10", "6", "4", "2"), then the contest designators in MHz or
// GHz ("222", "432", "902", "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G",
// "134G", "241G"), and "LIGHT".

// The band holding a frequency in kHz, by the widest of the regions' edges; empty when none does.
std::string_view LogBandOfKhz(std::int64_t khz);

// The band a Cabrillo band designator names ("50" is "6", "144" is "2", "1.2G", "LIGHT"; letters
// in any case); empty for any other text.
std::string_view LogBandOfDesignator(std::string_view designator);
