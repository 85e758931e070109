#include "engine/monkey_status.h"

#include "engine/monkey.h"

namespace {

std::string_view FixedText(MonkeyStatusKind kind) {
  switch (kind) {
    case MonkeyStatusKind::Started: return "Started...";
    case MonkeyStatusKind::Typing: return "";
    case MonkeyStatusKind::Idling: return "Idling...";
    case MonkeyStatusKind::TargetNotFound: return "Target not found...";
    case MonkeyStatusKind::TargetAdministrator: return "Target runs as administrator...";
    case MonkeyStatusKind::TargetLost: return "Target lost...";
    case MonkeyStatusKind::TargetNotResponding: return "Target not responding...";
  }
  return "";
}

}  // namespace

std::string StatusText(std::string_view station, MonkeyStatus status) {
  std::string line = MakeTag(station);
  line += ' ';
  if (status.kind == MonkeyStatusKind::Typing) {
    line += "Typing ";
    line += status.callsign;
    line += "...";
  } else {
    line += FixedText(status.kind);
  }
  return line;
}
