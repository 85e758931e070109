#pragma once

#include <string>

#include "logformat/log_contact.h"
#include "replay/station_choice.h"

// One log to replay, whatever its format: its contacts as its reader gave them, the file's name
// for the plan and its messages, and how its contacts are shared among stations.
struct ReplayLog {
  std::string fileName;
  ContestLog log;
  StationChoice stations;
};
