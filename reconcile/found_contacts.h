#pragma once

#include "reconcile/log_check.h"

namespace reconcile {

// Phases 1 and 2 of a log's check (matching.h), callsign by callsign: the typed contacts the log
// holds with their callsign are found, and those it holds again doubled.
void FindAndDouble(LogCheck& check);

}  // namespace reconcile
