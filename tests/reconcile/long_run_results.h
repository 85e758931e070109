#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reconcile/matching.h"
#include "reconcile/text_report.h"

namespace reconcile {

// The checked results of a long run of many stations, made up minute by minute rather than
// matched: every station typed at "450 Q/h"; STN7 missed two contacts of every minute, STN23 all
// of hours 10 to 14 and STN12 all of hours 30 and 31, as if their cables were out. Adds the
// contacts typed to the summary.
inline std::vector<LogResult> LongRunResults(int stations, std::int64_t minutes,
                                             std::int64_t startMs, CheckSummary& summary) {
  std::vector<LogResult> results(static_cast<std::size_t>(stations));
  for (int number = 1; number <= stations; ++number) {
    LogResult& result = results[static_cast<std::size_t>(number - 1)];
    result.station = "STN" + std::to_string(number);
    result.label = result.station + ".adi";
    for (std::int64_t minute = 0; minute < minutes; ++minute) {
      const std::int64_t typed = 7 + minute % 2;
      std::int64_t faulty = number == 7 ? 2 : 0;
      if ((number == 23 && minute >= 10 * 60 && minute < 15 * 60) ||
          (number == 12 && minute >= 30 * 60 && minute < 32 * 60)) {
        faulty = typed;
      }
      for (std::int64_t lost = 0; lost < faulty; ++lost) {
        std::string call = std::to_string(minute % 10) + "LOST";
        call.insert(call.begin(), 'K');
        result.missing.push_back(
            {startMs + minute * kMinuteMs + lost * 8000, result.station, call});
      }
      result.minutes[startMs + minute * kMinuteMs] = {typed, faulty, typed - faulty};
      result.typed += typed;
      result.found += typed - faulty;
    }
    summary.typedContacts += result.typed;
  }
  return results;
}

}  // namespace reconcile
