#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stationsim {

// The exchange with one character changed, as a network that garbles exchanges logs it. The
// nth exchange a station garbles (from 0) has its (nth mod count)-th character other than a blank
// changed, so the change walks through report and number: a digit becomes the next digit (9
// becomes 0), a letter the next letter of its case (Z becomes A), any other byte an X. So it never
// reads as before, not to a reader that ignores case nor to one that compares numbers as numbers,
// and its words stay where they were. An exchange of blanks only is kept.
std::string GarbleExchange(std::string_view exchange, std::int64_t nth);

}  // namespace stationsim
