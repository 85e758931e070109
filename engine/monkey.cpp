#include "engine/monkey.h"

#include <algorithm>
#include <array>

#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/target_integrity.h"
#include "engine/target_match.h"

namespace {

constexpr char kBackspace = 8;

// The keys either side of a letter or digit on its row of the keyboard: the slips of a finger.
// Nothing for any other character.
std::string KeysBeside(char key) {
  constexpr std::array<std::string_view, 4> kRows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL",
                                                     "ZXCVBNM"};
  std::string beside;
  for (const std::string_view row : kRows) {
    const std::size_t at = row.find(key);
    if (at == std::string_view::npos) continue;
    if (at > 0) beside += row[at - 1];
    if (at + 1 < row.size()) beside += row[at + 1];
    break;
  }
  return beside;
}

}  // namespace

std::string MakeTag(std::string_view stationName) {
  std::string tag;
  tag.reserve(stationName.size() + 2);
  tag += '[';
  tag += stationName;
  tag += ']';
  return tag;
}

Monkey::Monkey(MonkeyOwner& owner, WindowSystem& windows, std::string_view stationName)
    : m_strTag(MakeTag(stationName)), m_pDlg(&owner), m_pWindows(&windows) {}

void Monkey::Report(MonkeyStatusKind kind, std::string_view callsign) {
  m_pDlg->NoteStatus(StationName(), {kind, callsign});
}

void Monkey::BeginRun(const ActionMix& mix, std::span<const char* const> bands,
                      std::span<const char* const> modes) {
  m_mix = mix;
  m_bands.assign(bands.begin(), bands.end());
  m_modes.assign(modes.begin(), modes.end());
  m_band.clear();
  m_mode.clear();
  m_entered.clear();
  // Every band and mode of the tables whole at once, so that the run's memory does not grow.
  if (m_mix.percent[static_cast<int>(ActionKind::Dupe)] > 0) {
    for (const std::string& band : m_bands) {
      for (const std::string& mode : m_modes) {
        m_entered[{band, mode}].callsigns.reserve(kDupeCallsigns);
      }
    }
  }
}

void Monkey::Arm(std::int64_t nowMs) {
  m_dueMs = nowMs + NextDelayMs();
  Report(MonkeyStatusKind::Started);
  m_nState = Waiting;
}

bool Monkey::IsDue(std::int64_t nowMs) const { return m_nState == Waiting && nowMs >= m_dueMs; }

void Monkey::Tick(std::int64_t nowMs) {
  switch (m_nState) {
    case Waiting:
      if (IsDue(nowMs)) {
        StartAction(nowMs);
      }
      break;
    case Typing: TypeNextCharacter(); break;
    default: break;
  }
}

void Monkey::StartAction(std::int64_t nowMs) {
  // The next action is due one delay after this one was due, so typing time lies inside the
  // delay and a late start does not push the actions after it. A Monkey that would still be
  // behind does not type a backlog: its chain moves to the present.
  const int delayMs = NextDelayMs();
  m_dueMs += delayMs;
  if (m_dueMs <= nowMs) {
    m_dueMs = nowMs + delayMs;
  }
  // Contact-only runs make no draw for the kind, so a seed types what it typed before mixes.
  m_action = m_mix.ContactOnly() ? ActionKind::Contact : PickActionKind(m_mix, NextRandom());
  if (!HasLiveTarget()) {
    FindTarget();
    if (!HasLiveTarget()) {
      if (m_refusal.empty()) {
        NoteTyping(TypingEvent::NotFound, "");
        Report(MonkeyStatusKind::TargetNotFound);
      } else {
        NoteTyping(TypingEvent::Refused, m_refusal);
        Report(MonkeyStatusKind::TargetAdministrator);
      }
      return;
    }
  }
  if (!TargetResponding()) {
    NoteTyping(TypingEvent::Refused, kNotRespondingReason);
    return;
  }
  m_nState = Typing;
  PlanAction();
  m_strPending = m_keys;
  TypeNextCharacter();
}

void Monkey::PlanAction() {
  m_keys.clear();
  m_callsign.clear();
  m_slip.clear();
  switch (m_action) {
    case ActionKind::Band:
      if (PlanLine(m_bands, m_band, MonkeyStatusKind::ChangingBand)) return;
      break;
    case ActionKind::Mode:
      if (PlanLine(m_modes, m_mode, MonkeyStatusKind::ChangingMode)) return;
      break;
    case ActionKind::Dupe:
      if (const auto entered = m_entered.find({m_band, m_mode});
          entered != m_entered.end() && !entered->second.callsigns.empty()) {
        const std::vector<std::string>& callsigns = entered->second.callsigns;
        PlanContact(callsigns[RandomIndex(callsigns.size())]);
        return;
      }
      break;
    default: break;
  }
  // What has no band, mode or earlier callsign to go by is a contact.
  if (m_action != ActionKind::Corrected && m_action != ActionKind::Abandoned) {
    m_action = ActionKind::Contact;
  }
  const auto callsign = m_pDlg->RandomCallsign();
  if (!callsign) return;
  switch (m_action) {
    case ActionKind::Corrected: PlanCorrected(*callsign); break;
    case ActionKind::Abandoned: PlanAbandoned(*callsign); break;
    default: PlanContact(*callsign); break;
  }
}

void Monkey::PlanContact(std::string_view callsign) {
  m_callsign = callsign;
  m_keys = m_callsign + " \r";
  Report(MonkeyStatusKind::Typing, m_callsign);
}

void Monkey::PlanCorrected(std::string_view callsign) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < callsign.size(); ++i) {
    if (!KeysBeside(callsign[i]).empty()) places.push_back(i);
  }
  if (places.empty()) {
    m_action = ActionKind::Contact;
    PlanContact(callsign);
    return;
  }
  const std::size_t place = places[RandomIndex(places.size())];
  const std::string beside = KeysBeside(callsign[place]);
  const char wrong = beside[RandomIndex(beside.size())];
  // Noticed after 1 to 3 more characters, or at the end of the callsign.
  const std::size_t further = std::min(1 + RandomIndex(3), callsign.size() - place - 1);
  m_callsign = callsign;
  m_slip = m_callsign.substr(0, place) + wrong + m_callsign.substr(place + 1, further);
  m_keys = m_slip + std::string(further + 1, kBackspace) + m_callsign.substr(place) + " \r";
  Report(MonkeyStatusKind::Typing, m_callsign);
}

void Monkey::PlanAbandoned(std::string_view callsign) {
  // Two characters at least, and never the whole callsign.
  if (callsign.size() < 3) {
    m_action = ActionKind::Contact;
    PlanContact(callsign);
    return;
  }
  m_callsign = callsign;
  m_slip = m_callsign.substr(0, 2 + RandomIndex(callsign.size() - 2));
  m_keys = m_slip + std::string(m_slip.size(), kBackspace);
  Report(MonkeyStatusKind::Typing, m_callsign);
}

bool Monkey::PlanLine(const std::vector<std::string>& table, const std::string& present,
                      MonkeyStatusKind status) {
  std::vector<const std::string*> others;
  for (const std::string& entry : table) {
    if (entry != present) others.push_back(&entry);
  }
  if (others.empty()) return false;
  m_callsign = *others[RandomIndex(others.size())];
  m_keys = m_callsign + '\r';
  Report(status, m_callsign);
  return true;
}

void Monkey::TypeNextCharacter() {
  if (m_strPending.empty()) {
    // A contact with nothing to type is over at once; staying Typing would keep a stop from
    // ever finishing.
    m_nState = Waiting;
    return;
  }
  if (!TargetResponding()) {
    // The logger keeps its window but is left alone until it answers again.
    EndUndelivered();
    return;
  }
  // A logger that closed since the last character is noticed here: the system refuses the post.
  if (m_hTarget == 0 ||
      !m_pWindows->PostChar(m_hTarget, static_cast<unsigned char>(m_strPending.front()))) {
    EndUndelivered();
    m_hTarget = 0;
    Report(MonkeyStatusKind::TargetLost);
    return;
  }
  const char posted = m_strPending.front();
  m_strPending.erase(0, 1);
  if (m_strPending.empty()) {
    m_nState = Waiting;
    EndTyped();
    Report(MonkeyStatusKind::Idling);
  } else if (posted != kBackspace && m_strPending.front() == kBackspace) {
    // The slip is noticed, or the entry given up: the Backspaces begin at the next pass.
    Report(m_action == ActionKind::Abandoned ? MonkeyStatusKind::Abandoning
                                             : MonkeyStatusKind::Correcting,
           m_callsign);
  }
}

void Monkey::EndTyped() {
  switch (m_action) {
    case ActionKind::Abandoned: NoteTyping(TypingEvent::Abandoned, m_slip); return;
    case ActionKind::Band:
      m_band = m_callsign;
      NoteTyping(TypingEvent::Band, m_callsign);
      return;
    case ActionKind::Mode:
      m_mode = m_callsign;
      NoteTyping(TypingEvent::Mode, m_callsign);
      return;
    case ActionKind::Corrected:
      NoteTyping(TypingEvent::Corrected, CorrectedText(m_callsign, m_slip));
      break;
    case ActionKind::Dupe: NoteTyping(TypingEvent::Dupe, m_callsign); break;
    case ActionKind::Contact: break;
  }
  NoteTyping(TypingEvent::Contact, m_callsign);
  // Only a run that makes dupes keeps what it entered.
  if (m_mix.percent[static_cast<int>(ActionKind::Dupe)] > 0 && !m_callsign.empty()) {
    EnteredCallsigns& entered = m_entered[{m_band, m_mode}];
    std::vector<std::string>& callsigns = entered.callsigns;
    if (std::ranges::find(callsigns, m_callsign) == callsigns.end()) {
      if (callsigns.size() < kDupeCallsigns) {
        callsigns.reserve(kDupeCallsigns);  // a band or mode outside the tables
        callsigns.push_back(m_callsign);
      } else {
        callsigns[entered.oldest] = m_callsign;
        entered.oldest = (entered.oldest + 1) % kDupeCallsigns;
      }
    }
  }
}

void Monkey::EndUndelivered() {
  if (!m_keys.empty()) {
    std::string subject = m_callsign;
    switch (m_action) {
      case ActionKind::Abandoned: subject = LineSubject(TypingEvent::Abandoned, m_slip); break;
      case ActionKind::Band: subject = LineSubject(TypingEvent::Band, m_callsign); break;
      case ActionKind::Mode: subject = LineSubject(TypingEvent::Mode, m_callsign); break;
      default: break;
    }
    const std::size_t delivered = m_keys.size() - std::min(m_keys.size(), m_strPending.size());
    NoteTyping(TypingEvent::Undelivered,
               UndeliveredText(subject, std::string_view(m_keys).substr(0, delivered)));
  }
  m_strPending.clear();
  m_nState = Waiting;
}

void Monkey::FindTarget() {
  ForgetTarget();
  m_pWindows->EnumerateTopLevel(
      [this](WindowHandle window) { return MatchTargetWindow(window, *this); });
}

void Monkey::TakeFoundWindow(WindowHandle window) {
  if (auto reason = RefusalReason(*m_pWindows, window)) {
    m_hTarget = 0;
    m_refusal = std::move(*reason);
  } else {
    m_hTarget = window;
    m_refusal.clear();
  }
}

void Monkey::ForgetTarget() {
  m_hTarget = 0;
  m_refusal.clear();
}

bool Monkey::TargetResponding() {
  if (m_pWindows->IsResponding(m_hTarget)) {
    m_hungReported = false;
    return true;
  }
  if (!m_hungReported) {
    m_hungReported = true;
    Report(MonkeyStatusKind::TargetNotResponding);
  }
  return false;
}

void Monkey::Retarget(std::string_view stationName) {
  std::string tag = MakeTag(stationName);
  if (tag == m_strTag) {
    return;
  }
  m_strTag = std::move(tag);
  FindTarget();
}

std::string_view Monkey::StationName() const {
  std::string_view name = m_strTag;
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  return name;
}

void Monkey::NoteTyping(TypingEvent event, std::string_view text) {
  m_pDlg->NoteTyping(StationName(), event, text);
}

bool Monkey::HasLiveTarget() { return m_hTarget != 0 && m_pWindows->IsLive(m_hTarget); }

void Monkey::MakeIdle() {
  m_strPending.clear();
  m_nState = Idle;
}
