#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/monkey_owner.h"

// Hands out the callsigns it is given, in order, and keeps every status line.
class FakeMonkeyOwner : public MonkeyOwner {
 public:
  std::optional<std::string_view> RandomCallsign() override {
    ++callsignRequests;
    if (callsigns.empty()) return std::nullopt;
    m_current = callsigns.front();
    callsigns.pop_front();
    return m_current;
  }

  void DeliverStatus(const std::string& line) override { lines.push_back(line); }

  std::deque<std::string> callsigns;
  std::vector<std::string> lines;
  int callsignRequests = 0;

 private:
  std::string m_current;
};
