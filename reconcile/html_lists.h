#pragma once

#include <string>
#include <vector>

#include "reconcile/matching.h"

namespace reconcile {

// The HTML report's lists of contacts: missing, garbled, misfiled and partial entries logged,
// each under its heading, none when it is empty.
std::string HtmlContactLists(const std::vector<LogResult>& results);

}  // namespace reconcile
