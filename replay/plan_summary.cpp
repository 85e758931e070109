/*
 * Turns a finished plan into text: a headline, then one line a station in the plan's order.
 * Counts, peaks and band order are taken as the plan holds them; the rate at the replay's speed
 * and the need for a date are worked out here. PlanCharacters changes just the arrow and the times
 * sign.
 */
#include "replay/plan_summary.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "replay/station_choice.h"

namespace {

std::string SpeedText(double speed) {
  char text[24];
  std::snprintf(text, sizeof text, "%g", speed);
  return text;
}

// Adding a day before the second remainder takes times before 1970 down to their midnight too: -1
// gives -86,400,000, not 0.
std::int64_t DayOf(std::int64_t utcMs) {
  return utcMs - ((utcMs % kLogDayMs) + kLogDayMs) % kLogDayMs;
}

}  // namespace

std::vector<std::string> PlanSummaryLines(const ReplayPlan& plan, PlanCharacters characters) {
  const bool utf8 = characters == PlanCharacters::Utf8;
  const std::string_view arrow = utf8 ? "\xE2\x86\x90" : "<-";
  const std::string times = (utf8 ? "\xC3\x97" : "x") + SpeedText(plan.speed);
  std::int64_t lastUtcMs = plan.startUtcMs;
  for (const PlannedContact& contact : plan.contacts) {
    lastUtcMs = std::max(lastUtcMs, plan.LoggedUtcMs(contact));
  }
  // Goes by the last contact, not by plan.endUtcMs, which is exclusive: 24:00 from midnight ends
  // on the next day, though no contact lies there.
  const bool withDate = DayOf(lastUtcMs) != DayOf(plan.startUtcMs);

  std::vector<std::string> lines;
  lines.push_back("Replay of " + std::to_string(plan.files.size()) +
                  (plan.files.size() == 1 ? " log" : " logs") + " from " +
                  LogTimeText(plan.startUtcMs) + " UTC for " +
                  LogSpanText(plan.endUtcMs - plan.startUtcMs) + " at " + times + ": " +
                  GroupedThousands(plan.contacts.size()) + " contacts on " +
                  std::to_string(plan.stations.size()) +
                  (plan.stations.size() == 1 ? " station." : " stations."));
  for (const PlannedStation& station : plan.stations) {
    if (station.contacts == 0) {
      lines.push_back(station.name + ": no contacts in the replayed time");
      continue;
    }
    std::string line = station.name + " " + std::string(arrow) + " ";
    for (std::size_t at = 0; at < station.bands.size(); ++at) {
      if (at > 0) line += '+';
      line += BandName(plan.bands[station.bands[at]]);
    }
    line += ": " + GroupedThousands(station.contacts) +
            (station.contacts == 1 ? " contact" : " contacts");
    const std::string hour = LogTimeText(station.peakHourUtcMs);
    line += ", peak " + GroupedThousands(station.peakContacts) + " Q/h at " +
            (withDate ? hour : hour.substr(11));
    if (plan.speed != 1) {
      // Adding a half before the cast rounds to the nearest: 25 an hour at speed 0.5 is 12.5,
      // shown as 13.
      const auto typed =
          static_cast<std::size_t>(static_cast<double>(station.peakContacts) * plan.speed + 0.5);
      line += ", " + GroupedThousands(typed) + " Q/h at " + times;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
