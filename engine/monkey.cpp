#include "engine/monkey.h"

#include <algorithm>

#include "engine/pacing.h"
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

void Monkey::Report(std::string_view text) {
  m_strStatus.clear();
  m_strStatus.reserve(m_strTag.size() + 1 + text.size());
  m_strStatus += m_strTag;
  m_strStatus += ' ';
  m_strStatus += text;
  m_pDlg->DeliverStatus(m_strStatus);
}

void Monkey::Arm(std::int64_t nowMs) {
  m_dueMs = nowMs + NextDelayMs();
  Report("Started...");
  m_nState = Waiting;
}

bool Monkey::IsDue(std::int64_t nowMs) const { return m_nState == Waiting && nowMs >= m_dueMs; }

void Monkey::Tick(std::int64_t nowMs) {
  switch (m_nState) {
    case Waiting:
      if (IsDue(nowMs)) {
        StartContact(nowMs);
      }
      break;
    case Typing: TypeNextCharacter(); break;
    default: break;
  }
}

void Monkey::StartContact(std::int64_t nowMs) {
  // The next contact is due one delay after this one was due, so typing time lies inside the
  // delay and a late start does not push the contacts after it. A Monkey that would still be
  // behind does not type a backlog: its chain moves to the present.
  const int delayMs = NextDelayMs();
  m_dueMs += delayMs;
  if (m_dueMs <= nowMs) {
    m_dueMs = nowMs + delayMs;
  }
  if (!HasLiveTarget()) {
    FindTarget();
    if (!HasLiveTarget()) {
      NoteTyping(TypingEvent::NotFound, "");
      Report("Target not found...");
      return;
    }
  }
  m_nState = Typing;
  m_callsign.clear();
  if (const auto callsign = m_pDlg->RandomCallsign()) {
    m_callsign = *callsign;
    m_strPending = *callsign;
    std::string text = "Typing ";
    text += *callsign;
    text += "...";
    Report(text);
    m_strPending += " \r";
  }
  TypeNextCharacter();
}

void Monkey::TypeNextCharacter() {
  if (!HasLiveTarget()) {
    if (!m_callsign.empty()) {
      const std::string line = m_callsign + " \r";
      NoteTyping(TypingEvent::Lost,
                 std::string_view(line).substr(
                     0, line.size() - std::min(line.size(), m_strPending.size())));
    }
    m_hTarget = 0;
    m_strPending.clear();
    m_nState = Waiting;
    Report("Target lost...");
    return;
  }
  if (m_strPending.empty()) {
    // A contact with nothing to type is over at once; staying Typing would keep a stop from
    // ever finishing.
    m_nState = Waiting;
    return;
  }
  m_pWindows->PostChar(m_hTarget, static_cast<unsigned char>(m_strPending.front()));
  m_strPending.erase(0, 1);
  if (m_strPending.empty()) {
    m_nState = Waiting;
    NoteTyping(TypingEvent::Contact, m_callsign);
    Report("Idling...");
  }
}

void Monkey::FindTarget() {
  m_hTarget = 0;
  m_pWindows->EnumerateTopLevel(
      [this](WindowHandle window) { return MatchTargetWindow(window, *this); });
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
