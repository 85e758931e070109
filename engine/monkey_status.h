#pragma once

#include <string>
#include <string_view>

// A change of what a Monkey does, or of what it knows of its logger, as it reports it to its
// owner. Typing, Correcting and Abandoning carry the callsign of the entry, ChangingBand and
// ChangingMode the band or mode being typed; the others carry nothing.
enum class MonkeyStatusKind {
  Started,
  Typing,
  Idling,
  TargetNotFound,
  TargetAdministrator,
  TargetLost,
  TargetNotResponding,
  Correcting,
  Abandoning,
  ChangingBand,
  ChangingMode,
  Finished,  // a scripted station has typed its last contact
};

struct MonkeyStatus {
  MonkeyStatusKind kind;
  // The callsign, band or mode of the kinds that carry one; lives for the call.
  std::string_view callsign = {};
  bool operator==(const MonkeyStatus&) const = default;
};

// The status line the log pane shows for a station's status: "[STN1] Typing K1ABC...". The one
// place these texts are made; the engine reports kinds, and only the log pane reads texts.
std::string StatusText(std::string_view station, MonkeyStatus status);
