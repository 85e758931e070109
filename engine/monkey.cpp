#include "engine/monkey.h"

#include <algorithm>

#include "engine/pacing.h"
#include "engine/target_integrity.h"
#include "engine/target_match.h"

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
                      std::span<const char* const> modes, ExchangeKind exchange) {
  m_plan.BeginRun(mix, bands, modes, exchange);
}

void Monkey::Arm(std::int64_t nowMs) {
  m_armedMs = nowMs;
  m_lag = {};
  m_scriptedBegun = false;
  if (m_script == nullptr) m_dueMs = nowMs + NextDelayMs();
  Report(MonkeyStatusKind::Started);
  if (m_script != nullptr) {
    if (const auto next = m_script->Next()) m_dueMs = nowMs + next->dueMs;
  }
  Rest();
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
  ActionKind kind = ActionKind::Contact;
  if (m_script != nullptr) {
    BeginScripted(nowMs);
  } else {
    // The next action is due one delay after this one was due, so typing time lies inside the
    // delay and a late start does not push the actions after it. A Monkey that would still be
    // behind does not type a backlog: its chain moves to the present.
    const int delayMs = NextDelayMs();
    m_dueMs += delayMs;
    if (m_dueMs <= nowMs) {
      m_dueMs = nowMs + delayMs;
    }
    kind = m_plan.DrawKind();
  }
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
      // A scripted contact with no logger to take it is gone, as a drawn one is.
      if (m_script != nullptr) {
        TakeScripted();
        Rest();
      }
      return;
    }
  }
  if (!TargetResponding()) {
    NoteTyping(TypingEvent::Refused, kNotRespondingReason);
    if (m_script != nullptr) {
      TakeScripted();
      Rest();
    }
    return;
  }
  m_nState = Typing;
  if (m_script != nullptr) {
    m_action = m_plan.PlanScripted(*m_script->Next());
    if (m_action.kind == ActionKind::Contact) TakeScripted();
  } else {
    m_action = m_plan.Plan(kind, *m_pDlg, nowMs - m_armedMs);
  }
  if (!m_action.keys.empty()) {
    const MonkeyStatus status = StartStatus(m_action);
    Report(status.kind, status.callsign);
  }
  m_strPending = m_action.keys;
  TypeNextCharacter();
}

void Monkey::BeginScripted(std::int64_t nowMs) {
  if (m_scriptedBegun) return;
  m_scriptedBegun = true;
  m_lag.currentMs = std::max<std::int64_t>(0, nowMs - m_dueMs);
  if (m_lag.currentMs > m_lag.maxMs) {
    m_lag.maxMs = m_lag.currentMs;
    m_lag.maxLogUtcMs = m_script->Next()->logUtcMs;
  }
  m_pDlg->NoteLag(StationName(), m_lag);
}

void Monkey::TakeScripted() {
  m_script->Advance();
  m_scriptedBegun = false;
  if (const auto next = m_script->Next()) m_dueMs = m_armedMs + next->dueMs;
}

void Monkey::Rest() {
  if (m_script != nullptr && !m_script->Next()) {
    if (m_nState != Finished) {
      m_nState = Finished;
      Report(MonkeyStatusKind::Finished);
    }
    return;
  }
  m_nState = Waiting;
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
    if (m_script != nullptr && !m_script->Next()) {
      Rest();
    } else {
      Report(MonkeyStatusKind::Idling);
    }
  } else if (posted != kBackspace && m_strPending.front() == kBackspace) {
    // The slip is noticed, or the entry given up: the Backspaces begin at the next pass.
    const MonkeyStatus status = SlipStatus(m_action);
    Report(status.kind, status.callsign);
  }
}

void Monkey::EndTyped() {
  for (const PlannedNote& note : m_plan.Typed(m_action)) NoteTyping(note.event, note.text);
}

void Monkey::EndUndelivered() {
  const std::string& keys = m_action.keys;
  if (!keys.empty()) {
    const std::size_t delivered = keys.size() - std::min(keys.size(), m_strPending.size());
    NoteTyping(
        TypingEvent::Undelivered,
        UndeliveredText(UndeliveredSubject(m_action), std::string_view(keys).substr(0, delivered)));
  }
  m_strPending.clear();
  m_nState = Waiting;
  Rest();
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
