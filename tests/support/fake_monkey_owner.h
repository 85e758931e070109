#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/monkey_owner.h"
#include "engine/random.h"

// Hands out the callsigns it is given, in order, and the zones of zones, and keeps every status
// (with the line the log pane would show for it) and every note of typing. Once the callsigns are
// used up it draws from drawFrom, as the control window draws from its list.
class FakeMonkeyOwner : public MonkeyOwner {
 public:
  std::optional<std::string_view> RandomCallsign() override {
    ++callsignRequests;
    if (callsigns.empty() && !drawFrom.empty()) return drawFrom[RandomIndex(drawFrom.size())];
    if (callsigns.empty()) return std::nullopt;
    m_current = callsigns.front();
    callsigns.pop_front();
    return m_current;
  }

  // The zone given for a callsign in zones; 0 for any other.
  int CqZone(std::string_view callsign) override {
    const auto zone = zones.find(std::string(callsign));
    return zone == zones.end() ? 0 : zone->second;
  }

  struct Status {
    std::string station;
    MonkeyStatusKind kind;
    std::string callsign;
    bool operator==(const Status&) const = default;
  };
  void NoteStatus(std::string_view station, MonkeyStatus status) override {
    statuses.push_back({std::string(station), status.kind, std::string(status.callsign)});
    lines.push_back(StatusText(station, status));
  }

  struct Note {
    std::string station;
    TypingEvent event;
    std::string text;
    bool operator==(const Note&) const = default;
  };
  void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) override {
    notes.push_back({std::string(station), event, std::string(text)});
  }

  void NoteLag(std::string_view station, const ScriptLag& lag) override {
    lags.emplace_back(std::string(station), lag);
  }

  std::deque<std::string> callsigns;
  std::vector<std::string> drawFrom;
  std::map<std::string, int> zones;
  std::vector<Status> statuses;
  std::vector<std::string> lines;  // StatusText of each status
  std::vector<Note> notes;
  std::vector<std::pair<std::string, ScriptLag>> lags;
  int callsignRequests = 0;

 private:
  std::string m_current;
};
