#pragma once

#include <string_view>

namespace reconcile {

// The ADIF band a text names, in lower case: an ADIF band name in any case ("20m", "70CM") or a
// journal's band, which leaves out the metres ("20"). Empty when it names none.
std::string_view BandName(std::string_view text);

// The ADIF band that holds a frequency given in MHz ("14.025"); empty when none does or the text
// is not a number.
std::string_view BandOfFrequency(std::string_view mhz);

// True when a contact typed on band and mode was logged on others. What either side does not
// know (empty, or no band) is not compared.
bool Misfiled(std::string_view typedBand, std::string_view typedMode, std::string_view loggedBand,
              std::string_view loggedMode);

}  // namespace reconcile
