#pragma once

#include <string>
#include <vector>

#include "reconcile/matching.h"
#include "reconcile/text_report.h"

namespace reconcile {

// The report as one self-contained HTML page: the table, for each log an inline SVG chart of the
// contacts per minute over the run, typed against logged, then the missing and garbled contacts.
// No script, nothing fetched.
std::string HtmlReport(const CheckSummary& summary, const std::vector<LogResult>& results);

// Text made safe inside HTML elements and attributes.
std::string HtmlEscaped(const std::string& text);

}  // namespace reconcile
