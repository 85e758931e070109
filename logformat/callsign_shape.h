#pragma once

#include <string_view>

// True when a log's field has the shape of a callsign: letters, digits and '/', one of its
// '/'-parts a letter, then a digit, then letters at the end ("K1LZ", "9A5Y", "I2/K3LR",
// "W1AW/5"), and not a grid locator ("FN31", "FN31IT"). Field Day classes ("10A"), serials,
// reports, names and sections are not.
bool LooksLikeCallsign(std::string_view field);
