/*
 * Builds the replay's plan from one or more logs. PlanReplay finds the time the logs cover
 * together, settles start and end, assigns stations, and copies the contacts within that time into
 * compact records that point into shared tables and one text buffer. SpreadAndCount then gives the
 * due times and the station figures. It needs the contacts sorted by station and minute, so the
 * list is sorted once before it and again by due time after it.
 */
#include "replay/replay_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/run_control.h"
#include "engine/station_name.h"
#include "replay/station_choice.h"

namespace {

// The index of text in table, added when new; nothing past 255 texts.
std::optional<std::uint8_t> Intern(std::vector<std::string>& table, std::string_view text) {
  // The 256th text still fits and takes index 255; the one after it gets nothing, which PlanReplay
  // reports as a log too large.
  const auto found = std::find(table.begin(), table.end(), text);
  if (found != table.end()) return static_cast<std::uint8_t>(found - table.begin());
  if (table.size() > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
  table.emplace_back(text);
  return static_cast<std::uint8_t>(table.size() - 1);
}

// Division rounds toward zero, so a time before 1970 within a minute needs one minute less: -1
// gives -60,000, while -60,000 stays as it is.
std::int64_t MinuteOf(std::int64_t utcMs) {
  return utcMs / kLogMinuteMs * kLogMinuteMs - (utcMs % kLogMinuteMs < 0 ? kLogMinuteMs : 0);
}

// Station and minute come first because SpreadAndCount looks for runs of equal ones. File and line
// then decide the order in which the contacts of one minute are spread.
bool OrderedInLog(const PlannedContact& a, const PlannedContact& b) {
  if (a.station != b.station) return a.station < b.station;
  if (a.logMinute != b.logMinute) return a.logMinute < b.logMinute;
  if (a.file != b.file) return a.file < b.file;
  return a.line < b.line;
}

bool OrderedByDue(const PlannedContact& a, const PlannedContact& b) {
  if (a.dueMs != b.dueMs) return a.dueMs < b.dueMs;
  return OrderedInLog(a, b);
}

// Spreads each station's minutes over their 60 s and counts its contacts and peak hour; contacts
// come ordered by station and logged time.
void SpreadAndCount(ReplayPlan& plan) {
  std::vector<PlannedContact>& contacts = plan.contacts;
  for (std::size_t begin = 0; begin < contacts.size();) {
    std::size_t end = begin;
    while (end < contacts.size() && contacts[end].station == contacts[begin].station &&
           contacts[end].logMinute == contacts[begin].logMinute) {
      ++end;
    }
    // Three contacts in log minute 2 get 120,000, 140,000 and 160,000 ms, and at speed 2 are due
    // at 60,000, 70,000 and 80,000. Multiplying before dividing by the count keeps the loss under
    // 1 ms, and the offset stays below a full minute, so no contact slips into the next one.
    const auto count = static_cast<std::int64_t>(end - begin);
    for (std::size_t at = begin; at < end; ++at) {
      const std::int64_t logMs = std::int64_t{contacts[at].logMinute} * kLogMinuteMs +
                                 static_cast<std::int64_t>(at - begin) * kLogMinuteMs / count;
      contacts[at].dueMs = std::llround(static_cast<double>(logMs) / plan.speed);
    }
    begin = end;
  }

  std::int64_t hour = std::numeric_limits<std::int64_t>::min();
  std::size_t inHour = 0;
  for (std::size_t at = 0; at < contacts.size(); ++at) {
    PlannedStation& station = plan.stations[contacts[at].station];
    const std::int64_t logged = plan.LoggedUtcMs(contacts[at]);
    const std::int64_t contactHour = logged - ((logged % kLogHourMs) + kLogHourMs) % kLogHourMs;
    // The count restarts at a new station even in the same hour. It is right only while the
    // contacts of one station and hour stand together, as the first sort leaves them.
    if (at == 0 || contacts[at - 1].station != contacts[at].station || contactHour != hour) {
      hour = contactHour;
      inHour = 0;
    }
    ++station.contacts;
    // Only a higher count replaces the peak, so the earliest of equally busy hours is kept.
    if (++inHour > station.peakContacts) {
      station.peakContacts = inHour;
      station.peakHourUtcMs = hour;
    }
    if (std::find(station.bands.begin(), station.bands.end(), contacts[at].band) ==
        station.bands.end()) {
      station.bands.push_back(contacts[at].band);
    }
  }
  for (PlannedStation& station : plan.stations) {
    std::sort(station.bands.begin(), station.bands.end(), [&](std::uint8_t a, std::uint8_t b) {
      return BandRank(plan.bands[a]) < BandRank(plan.bands[b]);
    });
  }
}

}  // namespace

std::optional<ReplayPlan> PlanReplay(const std::vector<ReplayLog>& logs, const ReplayPace& pace,
                                     std::string_view pattern, std::string& error,
                                     std::vector<std::string>& warnings) {
  if (logs.empty()) {
    error = "No log to replay.";
    return std::nullopt;
  }
  if (logs.size() > static_cast<std::size_t>(kMaxMonkeys)) {
    error = "At most " + std::to_string(kMaxMonkeys) + " logs can be replayed together.";
    return std::nullopt;
  }
  // Written as a negated range so that a NaN is refused too; the due times are divided by this
  // speed.
  if (!(pace.speed >= kMinReplaySpeed && pace.speed <= kMaxReplaySpeed)) {
    error = "The speed must be from 0.5 to 20.";
    return std::nullopt;
  }
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  for (const ReplayLog& log : logs) {
    if (log.log.contacts.empty()) {
      error = log.fileName + " has no contact that could be read (" +
              std::to_string(log.log.skippedCount) + " lines skipped).";
      return std::nullopt;
    }
    // The range spans all logs together and is kept in whole minutes, so a first contact at
    // 13:00:40 allows a start at 13:00.
    for (const LogContact& contact : log.log.contacts) {
      first = std::min(first, MinuteOf(contact.utcMs));
      last = std::max(last, MinuteOf(contact.utcMs));
    }
  }

  ReplayPlan plan;
  plan.speed = pace.speed;
  const std::optional<std::int64_t> start = ResolveReplayFrom(pace.from, first, last, error);
  if (!start) return std::nullopt;
  plan.startUtcMs = *start;
  // The end is exclusive. Without a duration it lies one minute after the last contact's minute,
  // or that contact would be left out.
  plan.endUtcMs = pace.forMs ? *start + *pace.forMs : last + kLogMinuteMs;

  // Station numbers to indices into plan.stations, once every log has its stations.
  std::array<std::uint8_t, kMaxMonkeys + 1> stationIndex{};
  std::vector<LogStations> assigned;
  int nextStation = 1;
  for (const ReplayLog& log : logs) {
    std::optional<LogStations> stations =
        AssignStations(log.fileName, log.log, log.stations, pattern, nextStation, error, warnings);
    if (!stations) return std::nullopt;
    // The maximum keeps the next free number from falling back when a later log uses lower
    // stations than an earlier one.
    nextStation = std::max(nextStation, stations->lastStation + 1);
    // For now 1 just marks a number as used. All contacts of the log count, also those outside the
    // replayed time, which is how a station can end up in the plan with none.
    for (const std::uint8_t number : stations->stationOfContact) stationIndex[number] = 1;
    assigned.push_back(std::move(*stations));
  }
  // Replaces the marks by positions in plan.stations: with stations 2 and 5 in use, 2 becomes 0
  // and 5 becomes 1. The 0 is not mistaken for an unused number, because each number is visited
  // once.
  for (int number = 1; number <= kMaxMonkeys; ++number) {
    if (stationIndex[static_cast<std::size_t>(number)] == 0) continue;
    stationIndex[static_cast<std::size_t>(number)] =
        static_cast<std::uint8_t>(plan.stations.size());
    plan.stations.push_back({number, FormatStationName(pattern, number), {}, 0, 0, 0});
  }

  for (std::size_t file = 0; file < logs.size(); ++file) {
    const ContestLog& log = logs[file].log;
    plan.files.push_back({logs[file].fileName, log.contacts.size(), log.skippedCount, log.skipped});
    for (std::size_t at = 0; at < log.contacts.size(); ++at) {
      const LogContact& contact = log.contacts[at];
      const std::int64_t minute = MinuteOf(contact.utcMs);
      if (minute < plan.startUtcMs || minute >= plan.endUtcMs) continue;
      // Has to come before the cast to the 32-bit logMinute below, which would silently cut off a
      // larger count.
      if ((minute - plan.startUtcMs) / kLogMinuteMs > std::numeric_limits<std::uint32_t>::max()) {
        error = "The logs' contacts run from " + LogTimeText(first) + " to " + LogTimeText(last) +
                " UTC, too long a time to replay.";
        return std::nullopt;
      }
      const std::optional<std::uint8_t> band = Intern(plan.bands, contact.band);
      const std::optional<std::uint8_t> mode = Intern(plan.modes, contact.mode);
      // Call and exchange are stored without a separator, and only the lengths tell them apart:
      // "K1ABC" with "599" and "05" adds "K1ABC599 05", with callLength 5 and exchangeLength 6.
      const std::size_t textAt = plan.texts.size();
      plan.texts += contact.receivedCall;
      const std::size_t callLength = plan.texts.size() - textAt;
      for (std::size_t field = 0; field < contact.receivedExchange.size(); ++field) {
        if (field > 0) plan.texts += ' ';
        plan.texts += contact.receivedExchange[field];
      }
      // Tested after the texts are appended and before the offsets are narrowed to 32 bits. The
      // half-filled plan is dropped with the return.
      if (!band || !mode || plan.texts.size() > std::numeric_limits<std::uint32_t>::max()) {
        error = logs[file].fileName + " is too large to replay.";
        return std::nullopt;
      }
      PlannedContact planned;
      planned.textAt = static_cast<std::uint32_t>(textAt);
      planned.callLength = static_cast<std::uint32_t>(callLength);
      planned.exchangeLength = static_cast<std::uint32_t>(plan.texts.size() - textAt - callLength);
      planned.logMinute = static_cast<std::uint32_t>((minute - plan.startUtcMs) / kLogMinuteMs);
      planned.line = contact.line;
      // Relies on stationOfContact having one entry for each contact of the log, in the same
      // order, and turns the station's number into its index. The due time is left to
      // SpreadAndCount.
      planned.station = stationIndex[assigned[file].stationOfContact[at]];
      planned.band = *band;
      planned.mode = *mode;
      planned.file = static_cast<std::uint8_t>(file);
      plan.contacts.push_back(planned);
    }
  }
  if (plan.contacts.empty()) {
    error = "No contact lies between " + LogTimeText(plan.startUtcMs) + " and " +
            LogTimeText(plan.endUtcMs) + " UTC.";
    return std::nullopt;
  }

  // PlanCsv writes its rows in the order of the second sort. It cannot replace the first, since
  // due times exist only after SpreadAndCount.
  std::sort(plan.contacts.begin(), plan.contacts.end(), OrderedInLog);
  SpreadAndCount(plan);
  std::sort(plan.contacts.begin(), plan.contacts.end(), OrderedByDue);
  plan.contacts.shrink_to_fit();
  plan.texts.shrink_to_fit();
  return plan;
}
