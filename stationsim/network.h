#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stationsim/options.h"
#include "stationsim/station.h"

namespace stationsim {

// The stations of the network, by index 0 to Size() - 1, with their numbers and window titles,
// and the record of everything they receive. The window shell reports each window's opening, every
// character and each closing; times are milliseconds since the program started.
//
// A contact logged at a station with sync on is sent to the others: after the sync delay, every
// other open station with sync on logs it with the sender's time, band and mode (or its own band,
// for every N-th contact sent with --misfile-every), and its exchange (garbled at the receiving
// station with --garble-exchange-every). A station with sync off sends nothing and misses what
// arrives; SYNC sends what it logged meanwhile and fetches what it missed, each after the delay.
// Contacts on their way are logged by Deliver, which every call reporting an event makes first,
// and which the shell makes when NextDeliveryMs comes.
//
// The stations' logs are handed to a LogSink as they grow, so nothing keeps them whole: a contact
// goes on once no contact on its way can come before it (the sync delay after its time; at once
// when its station closes). A contact fetched or sent at SYNC that is older than what went on
// already follows it. The network keeps a contact it sent only while a delivery or a station that
// missed it still needs it, so its memory stays flat while the stations keep sync on.
class StationNetwork {
 public:
  // Takes one record line, without its line end.
  using RecordSink = std::function<void(const std::string& line)>;
  // Told the index of a station that logged a synced contact.
  using SyncedListener = std::function<void(std::size_t index)>;

  // Where each station's log goes as it grows.
  class LogSink {
   public:
    virtual ~LogSink() = default;
    // The next contact of the station's log, in the order above.
    virtual void Append(std::size_t index, const LoggedContact& contact) = 0;
    // The station took CLEARLOGNOW: its log starts again.
    virtual void Clear(std::size_t index) = 0;
  };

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

  // Logs every synced contact due by ms at the stations it is for.
  void Deliver(std::int64_t ms);

  // When the next synced contact is due, or, with a log sink, a contact is to go on to it;
  // nothing when neither is.
  std::optional<std::int64_t> NextDeliveryMs() const;

  void SetSyncedListener(SyncedListener listener) { m_synced = std::move(listener); }

  // sink may be null: the logs go nowhere then. It must outlive the network's use.
  void SetLogSink(LogSink* sink) { m_sink = sink; }

  // The contacts sent that the network still keeps, for the memory check of long runs.
  std::size_t KeptSentCount() const { return m_sent.size(); }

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
    std::vector<LoggedContact> unsent;  // logged with sync off
    std::vector<std::size_t> missed;    // sent contacts that came while sync was off
  };

  // A contact sent to the network, kept while holders (deliveries on their way and stations that
  // missed it) need it.
  struct Sent {
    std::size_t from = 0;
    LoggedContact contact;
    bool misfiled = false;
    int holders = 0;
  };

  static constexpr std::size_t kEveryStation = static_cast<std::size_t>(-1);

  struct Delivery {
    std::int64_t dueMs = 0;
    std::size_t sent = 0;  // the number of the contact sent, from 0
    std::size_t to = kEveryStation;
  };

  void Record(const std::string& line);
  // What the network does about an entry a station took.
  void Follow(std::size_t index, const Entry& entry, std::int64_t ms);
  void Send(std::size_t from, const LoggedContact& contact, std::int64_t ms);
  void Schedule(const Delivery& delivery);
  void Offer(std::size_t index, const Delivery& delivery);
  Sent& SentNumber(std::size_t number) { return m_sent[number - m_sentBase]; }
  void Release(std::size_t number);
  // Hands on what no contact on its way can come before any more: up to upToMs, or everything of
  // a station that closed.
  void Settle(std::size_t index, std::int64_t upToMs);

  std::vector<Slot> m_slots;
  std::size_t m_openCount = 0;
  bool m_dropping = false;
  bool m_garblingExchanges = false;
  std::int64_t m_misfileEvery = 0;
  std::int64_t m_syncDelayMs = 0;
  std::deque<Sent> m_sent;         // from the oldest still needed
  std::size_t m_sentBase = 0;      // the number of m_sent's first
  std::deque<Delivery> m_pending;  // by due time
  RecordSink m_record;
  SyncedListener m_synced;
  LogSink* m_sink = nullptr;
};

// The summary printed at exit: one row per station and the total.
std::string SummaryText(const StationNetwork& network, std::int64_t ms);

}  // namespace stationsim
