#pragma once

#include <string>
#include <string_view>

namespace stationsim {

// The title of a station's logger window: "TL - <contest> [<name>]", with " op:<op>" before the
// closing bracket while an operator is logged in (op not empty), and without the contest and its
// blank when the contest text is empty.
std::string StationTitle(std::string_view contest, std::string_view name, std::string_view op);

}  // namespace stationsim
