/*
 * Keeps the state of one station: its entry line, band, mode, counts and log. Receive collects
 * characters until Enter, has the line classified and passes the entry to Take, which applies it.
 * Contacts from other stations enter through LogSynced and do not add to the contact count. Both
 * ways end in AddToLog, which fills a short list of the latest contacts and a queue that Settle
 * hands out in order of time.
 */
#include "stationsim/station.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "stationsim/garbled_exchange.h"

namespace stationsim {

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kDelete = 127;
}  // namespace

LoggedContact ContactOfEntry(std::string_view text, std::int64_t ms, const std::string& band,
                             const std::string& mode) {
  const ContactText parts = SplitContact(text);
  return {ms, band, mode, std::string(parts.call), std::string(parts.exchange)};
}

std::optional<Entry> Station::Receive(unsigned char code, std::int64_t ms) {
  ++m_counts.chars;
  if (code == kEnter) {
    Entry entry = ClassifyEntry(m_line);
    m_line.clear();
    // The counter moves only for contacts and only while dropping is on, because && stops earlier
    // otherwise. With m_dropEvery at 3, contacts 3, 6 and 9 become Dropped.
    if (entry.kind == EntryKind::Contact && m_dropEvery > 0 &&
        ++m_contactsTaken % m_dropEvery == 0) {
      entry.kind = EntryKind::Dropped;
    }
    Take(entry, ms);
    return entry;
  }
  if (code == kBackspace) {
    if (!m_line.empty()) {
      m_line.pop_back();
    }
  } else if (code >= kFirstPrintable && code != kDelete) {
    m_line.push_back(static_cast<char>(code));
  }
  return std::nullopt;
}

std::optional<Entry> Station::Close(std::int64_t ms) {
  Entry entry = ClassifyEntry(m_line);
  m_line.clear();
  if (entry.kind == EntryKind::Empty) {
    return std::nullopt;
  }
  // Whatever its kind, unfinished text becomes CutOff before Take sees it, so a line holding
  // "EXIT" without Enter is not carried out as a command.
  entry.kind = EntryKind::CutOff;
  Take(entry, ms);
  return entry;
}

void Station::Take(const Entry& entry, std::int64_t ms) {
  switch (entry.kind) {
    case EntryKind::Empty: break;
    case EntryKind::Contact:
      m_counts.contacts.Add(ms);
      AddToLog(ContactOfEntry(entry.text, ms, m_band, m_mode));
      break;
    case EntryKind::Dropped:
      // A dropped contact still counts as a contact and towards the rate; it is just not added to
      // the log.
      m_counts.contacts.Add(ms);
      ++m_counts.dropped;
      break;
    case EntryKind::Band: m_band = entry.text; break;
    case EntryKind::Mode: m_mode = entry.text; break;
    case EntryKind::Command:
      if (entry.text == kNoSync) {
        m_synced = false;
        SetNotice("NOSYNC: sync off", ms);
      } else if (entry.text == kSync) {
        m_synced = true;
        SetNotice("SYNC: sync on", ms);
      } else if (entry.text == kClearLog) {
        m_log.clear();
        // Contacts still waiting here are forgotten too, so Settle will not hand them out after
        // the clear.
        m_unsettled.clear();
        m_logSize = 0;
        SetNotice("CLEARLOGNOW: log cleared", ms);
      } else if (entry.text == kExit) {
        m_exitRequested = true;
        SetNotice("EXIT: closing", ms);
      }
      break;
    case EntryKind::CutOff:
      ++m_counts.cutOffs;
      SetNotice("cut off: " + entry.text, ms);
      break;
  }
}

LoggedContact Station::LogSynced(LoggedContact contact) {
  if (!contact.exchange.empty() && m_garbleExchangeEvery > 0 &&
      ++m_exchangesSynced % m_garbleExchangeEvery == 0) {
    // GarbleExchange gets the number garbled before this one, so the count must go up after the
    // call. The contact returned below is the one logged, with any change to its exchange.
    contact.exchange = GarbleExchange(contact.exchange, m_counts.garbledExchanges);
    ++m_counts.garbledExchanges;
  }
  AddToLog(contact);
  return contact;
}

void Station::AddToLog(const LoggedContact& contact) {
  // After every contact of the same time, as the latest of them.
  const auto later = std::ranges::upper_bound(m_unsettled, contact.ms, {}, &LoggedContact::ms);
  m_unsettled.insert(later, contact);
  // m_log runs from newest to oldest, the reverse of m_unsettled, hence std::greater. A contact at
  // 20 goes into 30, 20, 10 ahead of the 20 already there.
  const auto older =
      std::ranges::lower_bound(m_log, contact.ms, std::greater{}, &LoggedContact::ms);
  m_log.insert(older, contact);
  // Only the oldest shown contact is dropped from the list; m_logSize goes on counting the whole
  // log.
  if (m_log.size() > kShownContacts) {
    m_log.pop_back();
  }
  ++m_logSize;
}

void Station::Settle(std::int64_t upToMs, const std::function<void(const LoggedContact&)>& take) {
  // The queue is sorted by time, so the loop can stop at the first contact later than upToMs. The
  // contact is removed only after take returns, as take gets a reference to it.
  while (!m_unsettled.empty() && m_unsettled.front().ms <= upToMs) {
    take(m_unsettled.front());
    m_unsettled.pop_front();
  }
}

void Station::SetNotice(std::string text, std::int64_t ms) {
  m_notice = std::move(text);
  m_noticeMs = ms;
}

}  // namespace stationsim
