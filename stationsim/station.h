#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stationsim/contact_tally.h"
#include "stationsim/entry.h"

namespace stationsim {

struct LoggedContact {
  std::int64_t ms = 0;
  std::string band;
  std::string mode;
  std::string call;
  std::string exchange;  // what the other station sent, as typed after the call; may be empty
};

// The contact a contact entry's text logs at ms on band and mode: its callsign and exchange.
LoggedContact ContactOfEntry(std::string_view text, std::int64_t ms, const std::string& band,
                             const std::string& mode);

// What a station has received so far; never reset, not even by CLEARLOGNOW.
struct StationCounts {
  std::int64_t chars = 0;             // every character, Enter and backspace included
  std::int64_t cutOffs = 0;           // entries of kind CutOff
  std::int64_t dropped = 0;           // contacts taken but left out of the log
  std::int64_t garbledExchanges = 0;  // synced contacts logged with their exchange changed
  ContactTally contacts;              // every contact taken, dropped ones included
};

// One logger station as its keyboard sees it: the entry line being typed, the band and mode, the
// sync state, the log of contacts and the counts. Times are milliseconds since the program started.
//
// Printable bytes (32 and above, except 127) go onto the entry line; backspace (8) removes its last
// byte; Enter (13) takes the entry. Other control characters are counted and otherwise ignored.
class Station {
 public:
  // The window shows the newest contacts only; the counts and the record keep them all.
  static constexpr std::size_t kShownContacts = 100;

  // 0 logs every contact; N leaves every N-th contact taken out of the log, counting from the
  // first contact of the station.
  void SetDropEvery(std::int64_t dropEvery) { m_dropEvery = dropEvery; }

  // 0 logs synced contacts as they came; N logs every N-th synced contact that has an exchange
  // with one character of the exchange changed (GarbleExchange), counting from the first.
  void SetGarbleExchangeEvery(std::int64_t garbleEvery) { m_garbleExchangeEvery = garbleEvery; }

  // The sync state before any command; a station starts with sync on.
  void SetSynced(bool synced) { m_synced = synced; }

  // Logs a contact another station logged, as it came over the network: in the log by its time,
  // but not in the counts of what this station received. What was logged: the contact, or with
  // SetGarbleExchangeEvery, its exchange garbled.
  LoggedContact LogSynced(LoggedContact contact);

  // Takes one typed character; the entry taken, when the character was Enter.
  std::optional<Entry> Receive(unsigned char code, std::int64_t ms);

  // The station's window is closing: text still on the entry line is a cut-off entry.
  std::optional<Entry> Close(std::int64_t ms);

  // True once the station took EXIT.
  bool ExitRequested() const { return m_exitRequested; }

  const std::string& EntryLine() const { return m_line; }
  const std::string& Band() const { return m_band; }
  const std::string& Mode() const { return m_mode; }
  bool Synced() const { return m_synced; }

  // The latest acknowledgement or warning, for display, and when it came; empty before the first.
  const std::string& Notice() const { return m_notice; }
  std::int64_t NoticeMs() const { return m_noticeMs; }

  // The newest contacts of the log, newest first; LogSize() counts all since the log was cleared.
  const std::deque<LoggedContact>& Log() const { return m_log; }
  std::int64_t LogSize() const { return m_logSize; }

  // The contacts of the log not yet handed on by Settle, oldest first (by the contacts' times, so a
  // synced contact may come before contacts logged here while it was on its way). A station that
  // is never settled holds its whole log here.
  const std::deque<LoggedContact>& Unsettled() const { return m_unsettled; }
  // Hands on, oldest first, the unsettled contacts of upToMs and before: those no contact still on
  // its way can come before. The station keeps only the rest.
  void Settle(std::int64_t upToMs, const std::function<void(const LoggedContact&)>& take);

  const StationCounts& Counts() const { return m_counts; }

 private:
  void Take(const Entry& entry, std::int64_t ms);
  void AddToLog(const LoggedContact& contact);
  void SetNotice(std::string text, std::int64_t ms);

  std::string m_line;
  std::string m_band = "20";
  std::string m_mode = "CW";
  bool m_synced = true;
  bool m_exitRequested = false;
  std::string m_notice;
  std::int64_t m_noticeMs = 0;
  std::deque<LoggedContact> m_log;
  std::deque<LoggedContact> m_unsettled;
  std::int64_t m_logSize = 0;
  std::int64_t m_dropEvery = 0;
  std::int64_t m_contactsTaken = 0;
  std::int64_t m_garbleExchangeEvery = 0;
  std::int64_t m_exchangesSynced = 0;
  StationCounts m_counts;
};

}  // namespace stationsim
