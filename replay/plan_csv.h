#pragma once

#include <string>
#include <string_view>

#include "replay/replay_plan.h"

// The plan as a CSV file, the user's dry run: CRLF line ends, fields quoted as the journal's
// (base/csv_field.h). After the header, one row a contact in order of due time, then one row a
// skipped line of each file, its station and due time empty and its cause in the note; lines
// skipped beyond those a reader lists are counted in one last row of their file, its line empty.
inline constexpr std::string_view kPlanCsvHeader =
    "station,due_ms,band,mode,call,exchange,file,line,note\r\n";

std::string PlanCsv(const ReplayPlan& plan);
