#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "replay/replay_plan.h"

// The plan as the log pane shows it before Start.
//
// The peak is the most contacts of one clock hour of the log (13:00 to 13:59 UTC), as contest
// rate sheets count it; at a speed other than 1 the rate it is typed at follows
// ("peak 212 Q/h at 13:00, 424 Q/h at ×2"). The hour is written with its date when the replayed
// time spans more than one UTC day.

// The characters beyond ASCII the lines use, and their ASCII stand-ins: the log pane is an ANSI
// edit control fed through the system's code page, where "←" and "×" may not exist.
enum class PlanCharacters { Utf8, Ascii };

// The first line says what is replayed ("Replay of 1 log from 2010-11-27 00:00 UTC for 48:00 at
// ×1: 12,851 contacts on 6 stations."), then one line a station:
// "STN3 ← 20m: 3,412 contacts, peak 212 Q/h at 13:00"; bands joined by "+" ("160m+80m"). A
// station whose contacts all lie outside the replayed time says so.
std::vector<std::string> PlanSummaryLines(const ReplayPlan& plan, PlanCharacters characters);
