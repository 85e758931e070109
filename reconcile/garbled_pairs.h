#pragma once

#include "reconcile/log_check.h"

namespace reconcile {

// Phase 3 of a log's check (matching.h): of the typed and logged contacts still left, those whose
// callsigns are one or two edits apart are paired as garbled.
void PairGarbled(LogCheck& check);

}  // namespace reconcile
