#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "stationsim/network.h"

// Keeps what a network hands on of each station's log: as handed on, and as a log kept whole
// orders it (by the contacts' times, a contact after those of the same time). It passes all on to
// next, when given.
class RecordingLogSink final : public stationsim::StationNetwork::LogSink {
 public:
  explicit RecordingLogSink(stationsim::StationNetwork::LogSink* next = nullptr) : m_next(next) {}

  void Append(std::size_t index, const stationsim::LoggedContact& contact) override {
    if (m_next) m_next->Append(index, contact);
    m_handedOn[index].push_back(contact);
    std::vector<stationsim::LoggedContact>& log = m_byTime[index];
    log.insert(std::ranges::upper_bound(log, contact.ms, {}, &stationsim::LoggedContact::ms),
               contact);
  }
  void Clear(std::size_t index) override {
    if (m_next) m_next->Clear(index);
    m_handedOn[index].clear();
    m_byTime[index].clear();
  }

  const std::vector<stationsim::LoggedContact>& HandedOn(std::size_t index) {
    return m_handedOn[index];
  }
  const std::vector<stationsim::LoggedContact>& ByTime(std::size_t index) {
    return m_byTime[index];
  }

 private:
  stationsim::StationNetwork::LogSink* m_next;
  std::map<std::size_t, std::vector<stationsim::LoggedContact>> m_handedOn;
  std::map<std::size_t, std::vector<stationsim::LoggedContact>> m_byTime;
};
