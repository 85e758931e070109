#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/action_mix.h"
#include "engine/monkey_owner.h"
#include "engine/monkey_status.h"
#include "engine/typing_event.h"

// One action as planned at its due time: every key it types, and what it is about.
struct PlannedAction {
  ActionKind kind = ActionKind::Contact;
  // Every key of the action in order; empty when there is nothing to type.
  std::string keys;
  // The callsign entered, or the band or mode moved to.
  std::string subject;
  // The entry as it stood when a slip was noticed, or when the entry was given up.
  std::string slip;
};

// A note of an action typed whole, as its owner takes it.
struct PlannedNote {
  TypingEvent event;
  std::string text;
  bool operator==(const PlannedNote&) const = default;
};

// What one Monkey types at its due times over a run: the kind the mix draws, the keys of each
// kind with their own draws, and the notes of an action typed whole. It remembers what the plan
// goes by: the station's band and mode and, when the mix has dupes, the callsigns entered. It
// neither types nor waits; the Monkey does (engine/monkey.h).
class ActionPlanner {
 public:
  // A run begins with this mix and these tables: the present band and mode are unknown, and no
  // callsign has been entered yet.
  void BeginRun(const ActionMix& mix, std::span<const char* const> bands,
                std::span<const char* const> modes);

  // The kind a due time brings. Contact-only runs make no draw for it, so a seed types what it
  // typed before mixes existed.
  ActionKind DrawKind() const;

  // The action of kind, with its own draws and a callsign from owner when it needs one. A kind
  // with no band, mode or earlier callsign to go by becomes a contact, and one too short to slip
  // on or to abandon as well; no callsign at all leaves the keys empty.
  PlannedAction Plan(ActionKind kind, MonkeyOwner& owner) const;

  // The notes of an action whose keys have all been posted, in order. A band or mode typed whole
  // is the station's from then on, and a callsign entered is kept for dupes.
  std::vector<PlannedNote> Typed(const PlannedAction& action);

  // The station's band and mode as last typed whole in this run; empty while unknown.
  std::string m_band;
  std::string m_mode;
  // What a dupe repeats: the callsigns entered in this run under a band and mode, each once, the
  // latest kDupeCallsigns of them (the newest takes the oldest's place), so that a run of any
  // length holds and searches no more. Kept only when the mix has dupes.
  static constexpr std::size_t kDupeCallsigns = 200;
  struct EnteredCallsigns {
    std::vector<std::string> callsigns;
    std::size_t oldest = 0;  // the place the next one takes once it is full
  };
  std::map<std::pair<std::string, std::string>, EnteredCallsigns> m_entered;

 private:
  bool KeepsDupes() const;
  void Enter(const std::string& callsign);

  ActionMix m_mix;
  // The tables the band and mode actions choose from.
  std::vector<std::string> m_bands;
  std::vector<std::string> m_modes;
};

// The status an action reports when it begins: Typing its callsign, or ChangingBand or
// ChangingMode to its band or mode. The text lives as long as the action.
MonkeyStatus StartStatus(const PlannedAction& action);

// The status reported as the Backspaces of a slip or of an abandoned entry begin.
MonkeyStatus SlipStatus(const PlannedAction& action);

// The subject of the Undelivered note of an action whose rest was not delivered: the callsign of a
// contact, or "abandoned K1A", "band 40", "mode CW" (see typing_event.h).
std::string UndeliveredSubject(const PlannedAction& action);

// The Backspace key, as a Monkey posts it.
inline constexpr char kBackspace = 8;
