#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The check's summary line as it fits one line of the window, from its parts (reconcile's
// SummaryParts: the all-clear alone, else a part per log with faults, the most first): all of them
// joined by "; " when that fits, else the worst logs that fit and "; and 3 more logs", else
// "12 logs have faults". A line of one part is kept whole. fits says whether a text fits.
std::string FitSummary(const std::vector<std::string>& parts,
                       const std::function<bool(std::string_view)>& fits);
