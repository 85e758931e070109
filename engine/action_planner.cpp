/*
 * Turns a kind of action into the whole string of keys it types, slips and Backspaces included,
 * before the first key is posted, and remembers what was typed afterwards. DrawKind, Plan and
 * PlanScripted are const: they read the present band, mode and entered callsigns but leave them
 * alone. Here, after BeginRun, only Typed changes those, and the caller calls it once the last key
 * is posted, so an action cut short leaves no trace. A kind with nothing to work on becomes a
 * contact, so go by the planned action's kind, not the kind drawn.
 */
#include "engine/action_planner.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "engine/random.h"

namespace {

// The keys either side of a letter or digit on its row of the keyboard: the slips of a finger.
// Nothing for any other character.
std::string KeysBeside(char key) {
  constexpr std::array<std::string_view, 4> kRows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL",
                                                     "ZXCVBNM"};
  std::string beside;
  for (const std::string_view row : kRows) {
    // The match is exact, so lower-case letters and signs such as '/' have no neighbours. A key at
    // the end of a row has one: Q gives only W.
    const std::size_t at = row.find(key);
    if (at == std::string_view::npos) continue;
    if (at > 0) beside += row[at - 1];
    if (at + 1 < row.size()) beside += row[at + 1];
    break;
  }
  return beside;
}

// An action of kind about subject, its keys still to be planned.
PlannedAction About(ActionKind kind, std::string_view subject) {
  PlannedAction action;
  action.kind = kind;
  action.subject = subject;
  return action;
}

// The keys of a contact up to the end of its callsign; the exchange and Enter follow (Plan).
PlannedAction Contact(ActionKind kind, std::string_view callsign) {
  PlannedAction action = About(kind, callsign);
  action.keys = action.subject;
  return action;
}

PlannedAction Corrected(std::string_view callsign) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < callsign.size(); ++i) {
    if (!KeysBeside(callsign[i]).empty()) places.push_back(i);
  }
  // The kind changes too, so Typed notes a plain contact and no correction.
  if (places.empty()) return Contact(ActionKind::Contact, callsign);
  const std::size_t place = places[RandomIndex(places.size())];
  const std::string beside = KeysBeside(callsign[place]);
  const char wrong = beside[RandomIndex(beside.size())];
  // Noticed after 1 to 3 more characters, or at the end of the callsign.
  const std::size_t further = std::min(1 + RandomIndex(3), callsign.size() - place - 1);
  PlannedAction action = About(ActionKind::Corrected, callsign);
  action.slip = action.subject.substr(0, place) + wrong + action.subject.substr(place + 1, further);
  // For K1ABC with place 2, wrong S and further 1, the slip is K1SB; two Backspaces take off SB,
  // and ABC completes the callsign. The extra Backspace is for the wrong character itself.
  action.keys = action.slip + std::string(further + 1, kBackspace) + action.subject.substr(place);
  return action;
}

PlannedAction Abandoned(std::string_view callsign) {
  // Two characters at least, and never the whole callsign.
  if (callsign.size() < 3) return Contact(ActionKind::Contact, callsign);
  PlannedAction action = About(ActionKind::Abandoned, callsign);
  // The length runs from 2 to one less than the callsign's: 2, 3 or 4 characters of K1ABC.
  action.slip = action.subject.substr(0, 2 + RandomIndex(callsign.size() - 2));
  action.keys = action.slip + std::string(action.slip.size(), kBackspace);
  return action;
}

// A move to another entry of the table than the present one; nothing when there is none.
std::optional<PlannedAction> Line(ActionKind kind, const std::vector<std::string>& table,
                                  const std::string& present) {
  std::vector<const std::string*> others;
  for (const std::string& entry : table) {
    // While the present band or mode is unknown it is empty, so every named entry counts as a
    // move.
    if (entry != present) others.push_back(&entry);
  }
  if (others.empty()) return std::nullopt;
  PlannedAction action = About(kind, *others[RandomIndex(others.size())]);
  action.keys = action.subject + '\r';
  return action;
}

bool EndsInContact(ActionKind kind) {
  return kind == ActionKind::Contact || kind == ActionKind::Corrected || kind == ActionKind::Dupe;
}

}  // namespace

void ActionPlanner::BeginRun(const ActionMix& mix, std::span<const char* const> bands,
                             std::span<const char* const> modes, ExchangeKind exchange) {
  m_mix = mix;
  m_exchange = exchange;
  m_bands.assign(bands.begin(), bands.end());
  m_modes.assign(modes.begin(), modes.end());
  m_band.clear();
  m_mode.clear();
  m_entered.clear();
  // Every band and mode of the tables whole at once, so that the run's memory does not grow.
  if (KeepsDupes()) {
    for (const std::string& band : m_bands) {
      for (const std::string& mode : m_modes) {
        m_entered[{band, mode}].callsigns.reserve(kDupeCallsigns);
      }
    }
  }
}

ActionKind ActionPlanner::DrawKind() const {
  return m_mix.ContactOnly() ? ActionKind::Contact : PickActionKind(m_mix, NextRandom());
}

PlannedAction ActionPlanner::Plan(ActionKind kind, MonkeyOwner& owner, std::int64_t runMs) const {
  std::optional<PlannedAction> action = PlanKind(kind, owner);
  if (!action) return {};
  // The test is on the planned action's kind, as PlanKind may have turned the kind asked for into
  // a contact.
  if (EndsInContact(action->kind)) {
    // The slips of the mix fall inside the callsign; the exchange is typed right.
    action->exchange = Exchange(action->subject, owner, runMs);
    action->keys += ' ' + action->exchange + '\r';
  }
  action->entry = action->subject;
  if (!action->exchange.empty()) action->entry += ' ' + action->exchange;
  return std::move(*action);
}

PlannedAction ActionPlanner::PlanScripted(const ScriptedContact& contact) const {
  // Each call gives one action, band before mode. For a contact on 40 CW with the station on 20
  // SSB, three calls give the band line, the mode line and the contact, provided Typed is called
  // after each line; without it the same band line would come back.
  for (const auto& [kind, logged, present] : {std::tuple{ActionKind::Band, contact.band, &m_band},
                                              {ActionKind::Mode, contact.mode, &m_mode}}) {
    if (!logged.empty() && logged != *present) {
      PlannedAction action = About(kind, logged);
      action.keys = action.subject + '\r';
      action.entry = action.subject;
      return action;
    }
  }
  PlannedAction action = Contact(ActionKind::Contact, contact.call);
  action.exchange = contact.exchange;
  action.keys += ' ' + action.exchange + '\r';
  action.entry = action.subject;
  if (!action.exchange.empty()) action.entry += ' ' + action.exchange;
  return action;
}

std::optional<PlannedAction> ActionPlanner::PlanKind(ActionKind kind, MonkeyOwner& owner) const {
  switch (kind) {
    case ActionKind::Band:
      if (auto action = Line(kind, m_bands, m_band)) return std::move(*action);
      break;
    case ActionKind::Mode:
      if (auto action = Line(kind, m_modes, m_mode)) return std::move(*action);
      break;
    case ActionKind::Dupe:
      // Looks up without inserting, as the planner is const here. BeginRun makes lists that are
      // still empty, so finding one does not mean there is a callsign to repeat.
      if (const auto entered = m_entered.find({m_band, m_mode});
          entered != m_entered.end() && !entered->second.callsigns.empty()) {
        const std::vector<std::string>& callsigns = entered->second.callsigns;
        return Contact(kind, callsigns[RandomIndex(callsigns.size())]);
      }
      break;
    default: break;
  }
  const auto callsign = owner.RandomCallsign();
  if (!callsign) return std::nullopt;
  switch (kind) {
    case ActionKind::Corrected: return Corrected(*callsign);
    case ActionKind::Abandoned: return Abandoned(*callsign);
    // Band, Mode and Dupe arrive here when they had nothing to go by, so Contact is named instead
    // of passing kind on.
    default: return Contact(ActionKind::Contact, *callsign);
  }
}

std::vector<PlannedNote> ActionPlanner::Typed(const PlannedAction& action) {
  switch (action.kind) {
    case ActionKind::Abandoned: return {{TypingEvent::Abandoned, action.slip}};
    case ActionKind::Band: m_band = action.subject; return {{TypingEvent::Band, action.subject}};
    case ActionKind::Mode: m_mode = action.subject; return {{TypingEvent::Mode, action.subject}};
    default: break;
  }
  std::vector<PlannedNote> notes;
  if (action.kind == ActionKind::Corrected) {
    notes.push_back({TypingEvent::Corrected, CorrectedText(action.subject, action.slip)});
  } else if (action.kind == ActionKind::Dupe) {
    notes.push_back({TypingEvent::Dupe, action.subject});
  }
  // A corrected contact with an exchange gives three notes in this order: Corrected, Exchange,
  // Contact.
  if (!action.exchange.empty()) notes.push_back({TypingEvent::Exchange, action.entry});
  notes.push_back({TypingEvent::Contact, action.subject});
  Enter(action.subject);
  return notes;
}

std::string ActionPlanner::Exchange(std::string_view callsign, MonkeyOwner& owner,
                                    std::int64_t runMs) const {
  switch (m_exchange) {
    case ExchangeKind::None: break;
    case ExchangeKind::Zone: return ZoneExchange(m_mode, owner.CqZone(callsign));
    case ExchangeKind::Serial: return SerialExchange(m_mode, SerialNumber(runMs, NextRandom()));
  }
  return {};
}

bool ActionPlanner::KeepsDupes() const {
  return m_mix.percent[static_cast<int>(ActionKind::Dupe)] > 0;
}

void ActionPlanner::Enter(const std::string& callsign) {
  if (!KeepsDupes() || callsign.empty()) return;
  // Makes the list when the pair has none yet, as when callsigns are entered before any band or
  // mode line and both names are empty.
  EnteredCallsigns& entered = m_entered[{m_band, m_mode}];
  std::vector<std::string>& callsigns = entered.callsigns;
  // A callsign entered again keeps its old place and is not made newer, so it is replaced as early
  // as if it had been entered once.
  if (std::ranges::find(callsigns, callsign) != callsigns.end()) return;
  if (callsigns.size() < kDupeCallsigns) {
    callsigns.reserve(kDupeCallsigns);  // a band or mode outside the tables
    callsigns.push_back(callsign);
  } else {
    // The full list is used as a ring: the 201st callsign replaces place 0, the 202nd place 1, and
    // after place 199 the turn comes back to 0.
    callsigns[entered.oldest] = callsign;
    entered.oldest = (entered.oldest + 1) % kDupeCallsigns;
  }
}

MonkeyStatus StartStatus(const PlannedAction& action) {
  switch (action.kind) {
    case ActionKind::Band: return {MonkeyStatusKind::ChangingBand, action.subject};
    case ActionKind::Mode: return {MonkeyStatusKind::ChangingMode, action.subject};
    default: return {MonkeyStatusKind::Typing, action.entry};
  }
}

MonkeyStatus SlipStatus(const PlannedAction& action) {
  return {action.kind == ActionKind::Abandoned ? MonkeyStatusKind::Abandoning
                                               : MonkeyStatusKind::Correcting,
          action.entry};
}

std::string UndeliveredSubject(const PlannedAction& action) {
  switch (action.kind) {
    // Only the part of the callsign planned before the Backspaces is named, since the whole
    // callsign was never to be typed.
    case ActionKind::Abandoned: return LineSubject(TypingEvent::Abandoned, action.slip);
    case ActionKind::Band: return LineSubject(TypingEvent::Band, action.subject);
    case ActionKind::Mode: return LineSubject(TypingEvent::Mode, action.subject);
    default: return action.subject;
  }
}
