/*
 * Runs stations that share their logs: typed characters go into a station, and contacts it takes
 * reach the others after a delay. Receive passes an entry to Follow, which queues deliveries in
 * m_pending through Send and Schedule; Deliver takes out those that are due, hands them to Offer,
 * and then settles older contacts to the log sink. Sent contacts live in m_sent under running
 * numbers, with a count of the holders that still need them.
 */
#include "stationsim/network.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/station_name.h"
#include "stationsim/record.h"
#include "stationsim/station_title.h"

namespace stationsim {

StationNetwork::StationNetwork(const Options& options, RecordSink record)
    : m_dropping(options.dropEvery > 0),
      m_garblingExchanges(options.garbleExchangeEvery > 0),
      m_misfileEvery(options.misfileEvery),
      m_syncDelayMs(options.syncDelayMs),
      m_record(std::move(record)) {
  m_slots.resize(static_cast<std::size_t>(options.stations));
  for (std::size_t index = 0; index < m_slots.size(); ++index) {
    Slot& slot = m_slots[index];
    // Numbers run on from options.first: with first 5, index 2 is station 7.
    slot.number = options.first + static_cast<int>(index);
    slot.name = FormatStationName(options.pattern, slot.number);
    slot.title = StationTitle(options.contest, slot.name, options.op);
    slot.station.SetDropEvery(options.dropEvery);
    slot.station.SetGarbleExchangeEvery(options.garbleExchangeEvery);
    slot.station.SetSynced(!options.noSync);
  }
}

void StationNetwork::Open(std::size_t index, std::int64_t ms) {
  Slot& slot = m_slots[index];
  if (slot.open) {
    return;
  }
  // Done while the slot still counts as closed, so Offer passes it over for contacts that were due
  // before it opened.
  Deliver(ms);
  slot.open = true;
  ++m_openCount;
  Record(OpenLine(ms, slot.number, slot.title));
}

void StationNetwork::MarkReady(std::int64_t ms) {
  Deliver(ms);
  Record(ReadyLine(ms, static_cast<int>(m_slots.size())));
}

bool StationNetwork::Receive(std::size_t index, unsigned char code, std::int64_t ms) {
  Slot& slot = m_slots[index];
  if (!slot.open) {
    return false;
  }
  // Due contacts meet the station's sync state as it was before this character, which may complete
  // a NOSYNC or SYNC.
  Deliver(ms);
  Record(CharLine(ms, slot.number, code));
  if (const auto entry = slot.station.Receive(code, ms)) {
    Record(EntryRecordLine(ms, slot.number, *entry));
    Follow(index, *entry, ms);
    // With no delay what was sent is there at once.
    Deliver(ms);
  }
  return slot.station.ExitRequested();
}

void StationNetwork::Follow(std::size_t index, const Entry& entry, std::int64_t ms) {
  Slot& slot = m_slots[index];
  if (entry.kind == EntryKind::Contact) {
    LoggedContact contact =
        ContactOfEntry(entry.text, ms, slot.station.Band(), slot.station.Mode());
    if (slot.station.Synced()) {
      Send(index, contact, ms);
    } else {
      slot.unsent.push_back(std::move(contact));
    }
  } else if (entry.kind == EntryKind::Command && entry.text == kSync) {
    // Only the delivery is timed from the SYNC; each contact keeps the time, band and mode it was
    // logged with.
    for (const LoggedContact& contact : slot.unsent) {
      Send(index, contact, ms);
    }
    slot.unsent.clear();
    // The hold on each missed contact passes from the slot to its new delivery, so holders stays
    // as it is and the list is cleared without Release.
    for (const std::size_t sent : slot.missed) {
      Schedule({ms + m_syncDelayMs, sent, index});
    }
    slot.missed.clear();
  } else if (entry.kind == EntryKind::Command && entry.text == kClearLog) {
    // What is no longer in the log cannot be sent.
    slot.unsent.clear();
    if (m_sink) {
      m_sink->Clear(index);
    }
  }
}

void StationNetwork::Send(std::size_t from, const LoggedContact& contact, std::int64_t ms) {
  const std::size_t number = m_sentBase + m_sent.size();
  // Numbers start at 0, so the 1 makes the count start at one: with m_misfileEvery 3, numbers 2, 5
  // and 8 are misfiled. The test for a positive value also keeps the remainder from dividing by
  // zero.
  const bool misfiled =
      m_misfileEvery > 0 && static_cast<std::int64_t>(number + 1) % m_misfileEvery == 0;
  // The one holder is the delivery scheduled on the next line.
  m_sent.push_back({from, contact, misfiled, 1});
  Schedule({ms + m_syncDelayMs, number, kEveryStation});
}

void StationNetwork::Schedule(const Delivery& delivery) {
  // upper_bound puts a delivery behind those with the same due time, so contacts due together
  // arrive in the order they were scheduled.
  const auto later = std::ranges::upper_bound(m_pending, delivery.dueMs, {}, &Delivery::dueMs);
  m_pending.insert(later, delivery);
}

void StationNetwork::Deliver(std::int64_t ms) {
  while (!m_pending.empty() && m_pending.front().dueMs <= ms) {
    // A copy, because the front element is gone after pop_front.
    const Delivery delivery = m_pending.front();
    m_pending.pop_front();
    if (delivery.to != kEveryStation) {
      Offer(delivery.to, delivery);
    } else {
      const std::size_t from = SentNumber(delivery.sent).from;
      for (std::size_t index = 0; index < m_slots.size(); ++index) {
        if (index != from) {
          Offer(index, delivery);
        }
      }
    }
    // Must follow the offers: a station with sync off adds its own hold in Offer, and releasing
    // earlier could drop the contact while it is still being used.
    Release(delivery.sent);
  }
  for (std::size_t index = 0; index < m_slots.size(); ++index) {
    // With a delay of 2000 and ms 10000, contacts up to 8000 go on; one sent at 8000 was due at
    // 10000 and has just been delivered.
    Settle(index, ms - m_syncDelayMs);
  }
}

void StationNetwork::Release(std::size_t number) {
  --SentNumber(number).holders;
  // Only the front is removed, since SentNumber finds a contact by its distance from m_sentBase. A
  // contact without holders behind one that is still needed waits for it.
  while (!m_sent.empty() && m_sent.front().holders == 0) {
    m_sent.pop_front();
    ++m_sentBase;
  }
}

void StationNetwork::Settle(std::size_t index, std::int64_t upToMs) {
  const std::deque<LoggedContact>& unsettled = m_slots[index].station.Unsettled();
  if (unsettled.empty() || unsettled.front().ms > upToMs) {
    return;
  }
  // Settling also happens without a sink; the callback then does nothing with the contact.
  m_slots[index].station.Settle(upToMs, [this, index](const LoggedContact& contact) {
    if (m_sink) {
      m_sink->Append(index, contact);
    }
  });
}

void StationNetwork::Offer(std::size_t index, const Delivery& delivery) {
  Slot& slot = m_slots[index];
  if (!slot.open) {
    return;
  }
  Sent& sent = SentNumber(delivery.sent);
  if (!slot.station.Synced()) {
    slot.missed.push_back(delivery.sent);
    ++sent.holders;
    return;
  }
  // A copy, so that this station's band does not reach the others the same contact is offered to.
  LoggedContact contact = sent.contact;
  if (sent.misfiled) {
    contact.band = slot.station.Band();
  }
  // The record uses what the station returns, which may differ from what was sent, and the due
  // time rather than the time of the call.
  const LoggedContact logged = slot.station.LogSynced(std::move(contact));
  Record(SyncedLine(delivery.dueMs, slot.number, m_slots[sent.from].number, logged));
  if (m_synced) {
    m_synced(index);
  }
}

std::optional<std::int64_t> StationNetwork::NextDeliveryMs() const {
  std::optional<std::int64_t> next;
  if (!m_pending.empty()) {
    next = m_pending.front().dueMs;
  }
  for (const Slot& slot : m_slots) {
    if (m_sink && !slot.station.Unsettled().empty()) {
      // The first time at which Deliver settles this contact: one logged at 5000 with a delay of
      // 2000 goes on at 7000.
      const std::int64_t settleMs = slot.station.Unsettled().front().ms + m_syncDelayMs;
      next = next ? std::min(*next, settleMs) : settleMs;
    }
  }
  return next;
}

void StationNetwork::Close(std::size_t index, std::int64_t ms) {
  Slot& slot = m_slots[index];
  if (!slot.open) {
    return;
  }
  // The station is still open here, so it logs what is due before its entry line is closed.
  Deliver(ms);
  if (const auto entry = slot.station.Close(ms)) {
    Record(EntryRecordLine(ms, slot.number, *entry));
  }
  // No delivery reaches a closed station, so nothing can come before its remaining contacts and
  // all of them go on now.
  Settle(index, std::numeric_limits<std::int64_t>::max());
  slot.unsent.clear();
  // Gives up the station's holds, so that m_sent can shrink. Contacts it has already sent stay on
  // their way to the others.
  for (const std::size_t sent : std::exchange(slot.missed, {})) {
    Release(sent);
  }
  slot.open = false;
  --m_openCount;
  Record(CloseLine(ms, slot.number));
  Record(SummaryLine(ms, slot.number, slot.station, m_dropping, m_garblingExchanges));
}

StationCounts StationNetwork::Total() const {
  StationCounts total;
  for (const Slot& slot : m_slots) {
    const StationCounts& counts = slot.station.Counts();
    total.chars += counts.chars;
    total.cutOffs += counts.cutOffs;
    // Merging keeps the earliest and latest times of all stations, so the total's rate is taken
    // over that whole span and is not a sum of the stations' rates.
    total.contacts.Merge(counts.contacts);
  }
  return total;
}

void StationNetwork::Finish(std::int64_t ms) {
  Deliver(ms);
  Record(TotalLine(ms, static_cast<int>(m_slots.size()), Total()));
}

void StationNetwork::Record(const std::string& line) {
  if (m_record) {
    m_record(line);
  }
}

namespace {

std::string Row(std::string_view station, std::string_view name, std::size_t nameWidth,
                const StationCounts& counts) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %9lld %9lld %8lld %9s",
                static_cast<long long>(counts.contacts.Count()),
                static_cast<long long>(counts.chars), static_cast<long long>(counts.cutOffs),
                FormatRate(counts.contacts.RatePerHour()).c_str());
  // Aligns the station to the right in 7 columns: "12" gets 5 blanks. The maximum keeps the
  // unsigned subtraction from going below zero for longer texts.
  std::string row(std::max<std::size_t>(7, station.size()) - station.size(), ' ');
  row.append(station).append("  ").append(name);
  // Needs nameWidth to be at least the name's length; SummaryText ensures this by taking the
  // longest name.
  row.append(nameWidth - name.size(), ' ');
  return row + numbers + "\n";
}

}  // namespace

std::string SummaryText(const StationNetwork& network, std::int64_t ms) {
  // Starts at the length of the heading "name", so nameWidth - 4 below cannot wrap around.
  std::size_t nameWidth = 4;
  for (std::size_t index = 0; index < network.Size(); ++index) {
    nameWidth = std::max(nameWidth, network.Name(index).size());
  }
  char seconds[32];
  // Whole seconds and a remainder padded to three digits: 12005 ms gives "12.005".
  std::snprintf(seconds, sizeof seconds, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  std::string text =
      "stationsim: " + std::to_string(network.Size()) + " stations, " + seconds + " s\n";
  char head[64];
  std::snprintf(head, sizeof head, " %9s %9s %8s %9s\n", "contacts", "chars", "cutoffs", "rate/h");
  text += "station  name" + std::string(nameWidth - 4, ' ') + head;
  for (std::size_t index = 0; index < network.Size(); ++index) {
    text += Row(std::to_string(network.Number(index)), network.Name(index), nameWidth,
                network.At(index).Counts());
  }
  return text + Row("total", "", nameWidth, network.Total());
}

}  // namespace stationsim
