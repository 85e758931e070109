#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/monkey_owner.h"
#include "engine/random.h"

// Hands out the callsigns it is given, in order, and keeps every status line and every note of
// typing. Once they are used up it draws from drawFrom, as the control window draws from its list.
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

  void DeliverStatus(const std::string& line) override { lines.push_back(line); }

  struct Note {
    std::string station;
    TypingEvent event;
    std::string text;
    bool operator==(const Note&) const = default;
  };
  void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) override {
    notes.push_back({std::string(station), event, std::string(text)});
  }

  std::deque<std::string> callsigns;
  std::vector<std::string> drawFrom;
  std::vector<std::string> lines;
  std::vector<Note> notes;
  int callsignRequests = 0;

 private:
  std::string m_current;
};
