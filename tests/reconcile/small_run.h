#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "reconcile/check_run.h"
#include "stationsim/adif_log.h"
#include "stationsim/station.h"
#include "support/scratch_folder.h"

namespace reconcile {

// A run of a few stations on files in a scratch folder: the journal of their contacts,
// journal.csv, and each station's log as stationsim writes it, STN<n>.adi. Station n types its
// contacts every 8 s; the stations in dropping leave every third contact out of their logs.
class SmallRun {
 public:
  static constexpr std::int64_t kStartMs = 1797480300000;  // 2026-12-17T04:05:00.000Z

  SmallRun(const ScratchFolder& folder, int stations, int contactsEach,
           const std::set<int>& dropping = {}) {
    std::string journal(kJournalHeader);
    journal += JournalLine(SplitUtcMs(kStartMs), "", "start",
                           JournalStartText(stations, "STN%d", "450 Q/h", 7));
    for (int number = 1; number <= stations; ++number) {
      stationsim::Station station;
      if (dropping.contains(number)) station.SetDropEvery(3);
      for (int index = 0; index < contactsEach; ++index) {
        const std::int64_t ms = 1000 + index * 8000LL + number * 100LL;
        std::string call = "K";
        call.push_back(static_cast<char>('0' + number % 10));
        call.push_back(static_cast<char>('A' + index % 26));
        call.push_back(static_cast<char>('A' + index / 26 % 26));
        call.push_back(static_cast<char>('A' + number % 26));
        journal += JournalLine(SplitUtcMs(kStartMs + ms), Name(number), "contact", call);
        for (const char c : call + "\r") station.Receive(static_cast<unsigned char>(c), ms);
      }
      folder.Write(Name(number) + ".adi", stationsim::AdifLogText(Name(number), station, kStartMs));
      m_request.logs.push_back({Name(number), folder.PathOf(Name(number) + ".adi")});
    }
    folder.Write("journal.csv", journal);
    m_request.question = Question::Own;
    m_request.journals = {folder.PathOf("journal.csv")};
  }

  static std::string Name(int number) { return "STN" + std::to_string(number); }

  // Every log against its own station's contacts.
  const CheckRequest& Request() const { return m_request; }

 private:
  CheckRequest m_request;
};

}  // namespace reconcile
