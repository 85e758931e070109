#include "engine/monkey_status.h"

#include "engine/monkey.h"

namespace {

// The words before a status's callsign, band or mode; the whole text of a kind without one.
std::string_view KindText(MonkeyStatusKind kind) {
  switch (kind) {
    case MonkeyStatusKind::Started: return "Started...";
    case MonkeyStatusKind::Typing: return "Typing ";
    case MonkeyStatusKind::Correcting: return "Correcting ";
    case MonkeyStatusKind::Abandoning: return "Abandoning ";
    case MonkeyStatusKind::ChangingBand: return "QSY ";
    case MonkeyStatusKind::ChangingMode: return "Mode ";
    case MonkeyStatusKind::Idling: return "Idling...";
    case MonkeyStatusKind::Finished: return "Finished: its last contact is typed.";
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
  const std::string_view text = KindText(status.kind);
  line += text;
  if (text.ends_with(' ')) {
    line += status.callsign;
    line += "...";
  }
  return line;
}
