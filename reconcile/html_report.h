#pragma once

#include <string>
#include <vector>

#include "reconcile/matching.h"
#include "reconcile/text_report.h"

namespace reconcile {

// The report as one self-contained HTML page: the opening line and a verdict naming the kinds of
// fault the logs have; a grid of the logs by the minutes of the run (5, 15 or 60 minutes a cell in
// runs longer than four hours, its span in its title, at most 48 pixels wide), each cell coloured
// by the share of its typed contacts the log missed, garbled, misfiled or doubled, with its legend;
// the table; for each log an inline SVG chart of the contacts per cell, typed against logged
// (folded away when there are more than 10 logs); then the lists of contacts (HtmlContactLists),
// the unread records and the notes. No script, nothing fetched.
// A replay's report is titled with what was replayed: "Vorkaple run check: replay of cqww.log at
// x2".
std::string HtmlReport(const CheckSummary& summary, const std::vector<LogResult>& results);

// Text made safe inside HTML elements and attributes.
std::string HtmlEscaped(const std::string& text);

}  // namespace reconcile
