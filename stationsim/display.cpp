/*
 * Turns a station's state into the lines of text its window shows, without changing the station.
 * DescribeStation fills the display from the top down, and ClockText turns the start time plus a
 * station time into a clock reading.
 */
#include "stationsim/display.h"

#include <cstdio>
#include <utility>

#include "stationsim/record.h"

namespace stationsim {

namespace {
constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;
}

std::string ClockText(std::int64_t msOfDay) {
  // The second remainder brings negative times into the day: -1000 ms becomes 86399 s, shown as
  // 23:59:59, and 90000000 ms (25 hours) shows as 01:00:00.
  const std::int64_t seconds = ((msOfDay % kMsPerDay + kMsPerDay) % kMsPerDay) / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

StationDisplay DescribeStation(const Station& station, std::int64_t clockStartMs,
                               std::size_t maxLogLines) {
  StationDisplay display;
  display.state = station.Band() + "m " + station.Mode() + "  sync " +
                  (station.Synced() ? "on" : "off") + "  log " + std::to_string(station.LogSize());
  display.entry = "> " + station.EntryLine();
  const StationCounts& counts = station.Counts();
  char rate[32];
  std::snprintf(rate, sizeof rate, "rate %.0f/h", counts.contacts.RatePerHour());
  display.counts = "QSOs " + std::to_string(counts.contacts.Count()) + "  " + rate + "  chars " +
                   std::to_string(counts.chars) + "  cut " + std::to_string(counts.cutOffs);
  if (!station.Notice().empty()) {
    display.notice = ClockText(clockStartMs + station.NoticeMs()) + " " + station.Notice();
  }
  for (const LoggedContact& contact : station.Log()) {
    // Tested before a line is added, so a limit of 0 gives an empty log; otherwise the first
    // entries of station.Log() are the ones kept.
    if (display.log.size() >= maxLogLines) {
      break;
    }
    std::string line = ClockText(clockStartMs + contact.ms) + " " + contact.band + " " +
                       contact.mode + " " + contact.call;
    if (!contact.exchange.empty()) {
      line += " " + contact.exchange;
    }
    display.log.push_back(std::move(line));
  }
  return display;
}

}  // namespace stationsim
