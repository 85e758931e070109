#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "reconcile/matching.h"

namespace reconcile {

// Lists longer than this are folded under their heading, to be opened by a click.
inline constexpr std::size_t kLongestOpenList = 200;

// The HTML report's lists of contacts: missing, garbled, misfiled, with another exchange, the logs
// whose exchange was not checked, and partial entries logged, each under its heading, none when it
// is empty.
std::string HtmlContactLists(const std::vector<LogResult>& results);

}  // namespace reconcile
