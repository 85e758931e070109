#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/action_mix.h"
#include "engine/contact_script.h"
#include "engine/exchange.h"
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
  // What follows the callsign of a contact, as the other station sent it; empty without one.
  std::string exchange;
  // The entry as it stands at Enter: the callsign, and a blank and the exchange when there is
  // one ("K1ABC 599 05"); the band or mode of a move.
  std::string entry;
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
                std::span<const char* const> modes, ExchangeKind exchange = ExchangeKind::None);

  // The kind a due time brings. Contact-only runs make no draw for it, so a seed types what it
  // typed before mixes existed.
  ActionKind DrawKind() const;

  // The action of kind, with its own draws and a callsign from owner when it needs one. A kind
  // with no band, mode or earlier callsign to go by becomes a contact, and one too short to slip
  // on or to abandon as well; no callsign at all leaves the keys empty. An entry that ends in a
  // contact (contact, corrected, dupe) ends with the run's exchange, as the other station sends
  // it runMs after Start, then Enter; without an exchange with a blank and Enter. Its draws
  // come after the kind's.
  PlannedAction Plan(ActionKind kind, MonkeyOwner& owner, std::int64_t runMs) const;

  // The next action of a scripted contact: the line of its band when the station is on another,
  // then that of its mode, then the contact: its callsign, a blank, its logged exchange (none
  // when the run's exchange is none) and Enter. Makes no draw.
  PlannedAction PlanScripted(const ScriptedContact& contact) const;

  // The notes of an action whose keys have all been posted, in order; an exchange's note comes
  // just before its contact's. A band or mode typed whole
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
  std::optional<PlannedAction> PlanKind(ActionKind kind, MonkeyOwner& owner) const;
  std::string Exchange(std::string_view callsign, MonkeyOwner& owner, std::int64_t runMs) const;
  bool KeepsDupes() const;
  void Enter(const std::string& callsign);

  ActionMix m_mix;
  ExchangeKind m_exchange = ExchangeKind::None;
  // The tables the band and mode actions choose from.
  std::vector<std::string> m_bands;
  std::vector<std::string> m_modes;
};

// The status an action reports when it begins: Typing its whole entry, or ChangingBand or
// ChangingMode to its band or mode. The text lives as long as the action.
MonkeyStatus StartStatus(const PlannedAction& action);

// The status reported as the Backspaces of a slip or of an abandoned entry begin.
MonkeyStatus SlipStatus(const PlannedAction& action);

// The subject of the Undelivered note of an action whose rest was not delivered: the callsign of a
// contact, or "abandoned K1A", "band 40", "mode CW" (see typing_event.h).
std::string UndeliveredSubject(const PlannedAction& action);

// The Backspace key, as a Monkey posts it.
inline constexpr char kBackspace = 8;
