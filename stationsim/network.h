#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stationsim/options.h"
#include "stationsim/station.h"

namespace stationsim {

// The stations of the network, by index 0 to Size() - 1, with their numbers and window titles,
// and the record of everything they receive. The window shell reports each window's opening, every
// character and each closing; times are milliseconds since the program started.
class StationNetwork {
 public:
  // Takes one record line, without its line end.
  using RecordSink = std::function<void(const std::string& line)>;

  // record may be empty: nothing is recorded then.
  StationNetwork(const Options& options, RecordSink record);

  std::size_t Size() const { return m_slots.size(); }
  int Number(std::size_t index) const { return m_slots[index].number; }
  const std::string& Name(std::size_t index) const { return m_slots[index].name; }
  const std::string& Title(std::size_t index) const { return m_slots[index].title; }
  const Station& At(std::size_t index) const { return m_slots[index].station; }
  bool IsOpen(std::size_t index) const { return m_slots[index].open; }
  std::size_t OpenCount() const { return m_openCount; }

  void Open(std::size_t index, std::int64_t ms);

  // Every station's window exists.
  void MarkReady(std::int64_t ms);

  // One character typed into an open station. True when the station took EXIT and its window is
  // to close.
  bool Receive(std::size_t index, unsigned char code, std::int64_t ms);

  // The station's window has closed: records what its entry line still held as cut off, then its
  // closing and its summary. Nothing happens for a station that is not open.
  void Close(std::size_t index, std::int64_t ms);

  // The counts of all stations together.
  StationCounts Total() const;

  // Records the network's total; called once, after the last window has closed.
  void Finish(std::int64_t ms);

 private:
  struct Slot {
    int number = 0;
    std::string name;
    std::string title;
    Station station;
    bool open = false;
  };

  void Record(const std::string& line);

  std::vector<Slot> m_slots;
  std::size_t m_openCount = 0;
  bool m_dropping = false;
  RecordSink m_record;
};

// The summary printed at exit: one row per station and the total.
std::string SummaryText(const StationNetwork& network, std::int64_t ms);

}  // namespace stationsim
