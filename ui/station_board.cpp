/*
 * Gathers what is reported about each station of a run and turns it into table cells, a summary
 * line and text to copy. Start fills the rows; the Take methods look a row up by name, ignore
 * names not on the board and alter its state. Rows and Summary read that state up to one common
 * end, the present while running and the stop time after, so the measured span and rate no longer
 * grow once the run has stopped. The rate comes from contact times kept per row and counted in a
 * window closing at that end.
 */
#include "ui/station_board.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "replay/replay_pace.h"

namespace {

using Time = StationBoard::Time;

constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
constexpr std::string_view kMiddleDot = "\xC2\xB7";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The Now column while the Monkey is at an action: empty when the status lacks what it names;
// nothing for a status that is not an action.
std::optional<std::string> DoingText(const MonkeyStatus& status) {
  // For a change of band or mode this field carries the band or the mode instead of a callsign.
  const std::string subject(status.callsign);
  const auto unlessEmpty = [&subject](std::string text) {
    return subject.empty() ? std::string() : text;
  };
  switch (status.kind) {
    case MonkeyStatusKind::Typing: return unlessEmpty("typing " + subject);
    case MonkeyStatusKind::Correcting: return unlessEmpty("Correcting" + std::string(kEllipsis));
    case MonkeyStatusKind::Abandoning: return unlessEmpty("Abandoning" + std::string(kEllipsis));
    case MonkeyStatusKind::ChangingBand: return unlessEmpty("QSY " + subject);
    case MonkeyStatusKind::ChangingMode: return unlessEmpty("Mode " + subject);
    default: return std::nullopt;
  }
}

std::string_view LoggerText(LoggerState state) {
  switch (state) {
    case LoggerState::Unknown: return "";
    case LoggerState::Found: return "found";
    case LoggerState::NotFound: return "not found";
    case LoggerState::Lost: return "lost";
    case LoggerState::Administrator: return "administrator";
    case LoggerState::NotResponding: return "not responding";
  }
  return "";
}

std::string TwoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// "13:42": hours and minutes of a span, the hours growing past two digits when they must.
// A cell of the copied text: tabs and line breaks would split it, so they become blanks.
std::string CopyCell(std::string_view cell) {
  std::string text(cell);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

// Doubling both sides lets half the divisor be added in whole numbers, which rounds to the
// nearest. 5 contacts in 420,000 ms are 42.86 an hour: 36,420,000 / 840,000 gives 43.
std::int64_t RatePerHour(std::int64_t count, Time span) {
  const std::int64_t ms = span.count();
  if (ms <= 0) {
    return 0;
  }
  return (count * kMsPerHour * 2 + ms) / (ms * 2);
}

std::string GroupedNumber(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come fill whole groups of three: in 2345 that is
    // before the 3. The test of i keeps 345 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += ',';
    }
    text += digits[i];
  }
  return text;
}

// A negative span counts as zero and a part of a second is dropped: 754,900 ms become 754 s, shown
// as 00:12:34.
std::string DurationText(Time span) {
  const std::int64_t seconds = std::max<std::int64_t>(span.count(), 0) / 1000;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
         TwoDigits(seconds % 60);
}

void StationBoard::Start(const std::vector<std::string>& stations, int chosenRate, Time now,
                         const UtcTime& startUtc) {
  m_rows.clear();
  m_rows.reserve(stations.size());
  for (const std::string& name : stations) {
    Station station;
    station.name = name;
    m_rows.push_back(std::move(station));
  }
  m_chosenRate = chosenRate;
  // ShowReplay has to come after Start, since this line would undo an earlier call.
  m_replay = false;
  m_start = now;
  m_stop = now;
  // Milliseconds since midnight UTC at the start: 04:05:06.007 gives 14,706,007. Rows adds a
  // contact's distance from m_start to it, as the steady clock alone knows no time of day.
  m_startMsOfDay =
      ((static_cast<std::int64_t>(startUtc.hour) * 60 + startUtc.minute) * 60 + startUtc.second) *
          1000 +
      startUtc.millisecond;
  m_running = true;
  m_everStarted = true;
}

void StationBoard::Stop(Time now) {
  // A second Stop leaves the first stop time in place, so the figures do not stretch after the run
  // has ended.
  if (m_running) {
    m_stop = std::max(now, m_start);
    m_running = false;
  }
}

// The pointer leads into m_rows and holds until Start refills them; null means the station is not
// on the board.
StationBoard::Station* StationBoard::Find(std::string_view name) {
  const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                  [name](const Station& station) { return station.name == name; });
  return found == m_rows.end() ? nullptr : &*found;
}

void StationBoard::SetFound(Station& station) {
  station.logger = LoggerState::Found;
  station.everFound = true;
}

void StationBoard::SetMissing(Station& station) {
  // A logger seen earlier in the run is lost, one never seen is not found. That is why everFound
  // stays set when the state changes.
  station.logger = station.everFound ? LoggerState::Lost : LoggerState::NotFound;
}

void StationBoard::TakeStatus(std::string_view name, MonkeyStatus status) {
  Station* station = Find(name);
  if (station == nullptr) {
    return;
  }
  if (const auto doing = DoingText(status)) {
    // A status of typing without its callsign, band or mode tells nothing.
    if (!doing->empty()) {
      // Being at work on a contact proves the logger is there, so this also ends an earlier state
      // such as Lost.
      station->doing = *doing;
      SetFound(*station);
    }
    return;
  }
  // Any status that is not an action ends the last one, and the Now column falls back to "waiting"
  // unless the station has finished.
  station->doing.clear();
  switch (status.kind) {
    case MonkeyStatusKind::Started:
    case MonkeyStatusKind::Typing:
    case MonkeyStatusKind::Correcting:
    case MonkeyStatusKind::Abandoning:
    case MonkeyStatusKind::ChangingBand:
    case MonkeyStatusKind::ChangingMode: break;
    case MonkeyStatusKind::Idling: SetFound(*station); break;
    case MonkeyStatusKind::Finished:
      station->finished = true;
      station->behindMs = 0;
      break;
    case MonkeyStatusKind::TargetNotFound: SetMissing(*station); break;
    case MonkeyStatusKind::TargetLost: station->logger = LoggerState::Lost; break;
    case MonkeyStatusKind::TargetAdministrator: station->logger = LoggerState::Administrator; break;
    case MonkeyStatusKind::TargetNotResponding: station->logger = LoggerState::NotResponding; break;
  }
}

void StationBoard::ShowReplay(std::int64_t spanMs, double speed) {
  m_replay = true;
  m_replaySpanMs = spanMs;
  m_replaySpeed = speed;
}

void StationBoard::TakeLag(std::string_view name, std::int64_t lagMs) {
  if (Station* station = Find(name)) station->behindMs = lagMs;
}

void StationBoard::TakeNote(std::string_view station, TypingEvent event, Time now) {
  Station* row = Find(station);
  if (row == nullptr) {
    return;
  }
  switch (event) {
    case TypingEvent::Contact:
      ++row->contacts;
      row->lastContact = now;
      row->recent.push_back(now);
      // Times are dropped just when a new contact comes in, so a quiet station keeps old ones and
      // RecentCount has to leave them out itself. A contact exactly ten minutes old is out in both
      // places.
      while (!row->recent.empty() && row->recent.front() <= now - kRateWindow) {
        row->recent.pop_front();
      }
      SetFound(*row);
      break;
    case TypingEvent::Band:
    case TypingEvent::Mode:
    case TypingEvent::Command:
    case TypingEvent::Corrected:
    case TypingEvent::Dupe:
    case TypingEvent::Exchange:
    case TypingEvent::Abandoned: SetFound(*row); break;
    case TypingEvent::NotFound:
      ++row->problems;
      SetMissing(*row);
      break;
    // The status line that comes with these says what became of the logger.
    case TypingEvent::Undelivered:
    case TypingEvent::Refused: ++row->problems; break;
  }
}

Time StationBoard::End(Time now) const { return m_running ? std::max(now, m_start) : m_stop; }

// Early in a run the rate is taken over the time run so far: 30 contacts in the first 4 minutes
// show as 450, where the full ten minutes would give 180.
Time StationBoard::WindowAt(Time end) const { return std::min(end - m_start, kRateWindow); }

// Both bounds are found by binary search, so contacts must be noted in order of time.
std::int64_t StationBoard::RecentCount(const Station& station, Time end) {
  // The window holds the contacts after end less its length; before the window has run its full
  // length that is every contact of the run.
  const auto first =
      std::upper_bound(station.recent.begin(), station.recent.end(), end - kRateWindow);
  // Contacts noted later than end, as after a Stop, do not count toward the rate.
  const auto last = std::upper_bound(first, station.recent.end(), end);
  return last - first;
}

std::vector<BoardRow> StationBoard::Rows(Time now) const {
  const Time end = End(now);
  const Time window = WindowAt(end);
  std::vector<BoardRow> rows;
  rows.reserve(m_rows.size());
  for (const Station& station : m_rows) {
    BoardRow row;
    row[0] = station.name;
    row[1] = LoggerText(station.logger);
    row[2] = station.finished ? "finished" : station.doing.empty() ? "waiting" : station.doing;
    // Whole seconds are shown, rounded down: 4,900 ms read as "behind 4 s", and 999 ms are left
    // out.
    if (!station.finished && station.behindMs >= 1000) {
      row[2] += ", behind " + std::to_string(station.behindMs / 1000) + " s";
    }
    row[3] = std::to_string(station.contacts);
    if (station.contacts > 0) {
      // The remainder is taken twice so that a negative sum, too, lands within the day. A run
      // begun at 23:59:30 with a contact 45 s later gives 86,415,000 ms, which wraps to 00:00:15.
      const std::int64_t ofDay =
          ((m_startMsOfDay + (station.lastContact - m_start).count()) % kMsPerDay + kMsPerDay) %
          kMsPerDay;
      row[4] = DurationText(Time(ofDay));
    }
    row[5] = std::to_string(RatePerHour(RecentCount(station, end), window));
    row[6] = std::to_string(station.problems);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string StationBoard::Summary(Time now) const {
  if (!m_everStarted) {
    return "Stopped.";
  }
  const Time end = End(now);
  const Time window = WindowAt(end);
  std::int64_t contacts = 0;
  std::int64_t recent = 0;
  for (const Station& station : m_rows) {
    contacts += station.contacts;
    recent += RecentCount(station, end);
  }
  const auto stations = static_cast<std::int64_t>(m_rows.size());
  // The window is multiplied by the stations to get the mean per station: 150 contacts of 2
  // stations in 10 minutes are spread over 20 minutes, giving 450.
  const std::int64_t meanRate = stations > 0 ? RatePerHour(recent, window * stations) : 0;

  std::string text;
  if (m_replay) {
    text = m_running ? "Replay " : "Stopped. Last replay ";
    // Logged time passes at the replay's speed, so 60 s at speed 2 stand for 120 s of log. The
    // clamp below keeps a run that goes on past the end of the log from showing more than its
    // span.
    const auto replayedMs =
        static_cast<std::int64_t>(static_cast<double>((end - m_start).count()) * m_replaySpeed);
    text += LogSpanText(std::clamp<std::int64_t>(replayedMs, 0, m_replaySpanMs));
    text += " of ";
    text += LogSpanText(m_replaySpanMs);
    if (m_replaySpeed != 1) {
      char speed[32];
      // The %g format drops trailing zeros, so a speed of 2.0 reads as 2 and 1.5 stays as it is.
      std::snprintf(speed, sizeof speed, ", \xC3\x97%g", m_replaySpeed);
      text += speed;
    }
    std::int64_t behindMs = 0;
    for (const Station& station : m_rows) {
      if (!station.finished) behindMs = std::max(behindMs, station.behindMs);
    }
    if (behindMs >= 1000) text += ", behind at most " + std::to_string(behindMs / 1000) + " s";
  } else {
    text = m_running ? "Run " : "Stopped. Last run ";
    text += DurationText(end - m_start);
  }
  text += ' ';
  text += kMiddleDot;
  text += ' ';
  text += GroupedNumber(contacts);
  text += contacts == 1 ? " contact " : " contacts ";
  text += kMiddleDot;
  text += ' ';
  text += GroupedNumber(meanRate);
  text += " Q/h per station";
  // Random pacing has a chosen rate of 0 and so no figure to measure against.
  if (m_chosenRate > 0) {
    text += " of ";
    text += GroupedNumber(m_chosenRate);
  }
  return text;
}

std::string StationBoard::AsText(Time now) const {
  std::string text;
  // Generic because the header's cells are string views and a row's are strings. The tab goes
  // before each cell but the first, so no line ends in one.
  const auto appendLine = [&text](const auto& cells) {
    bool first = true;
    for (const auto& cell : cells) {
      if (!first) {
        text += '\t';
      }
      first = false;
      text += CopyCell(cell);
    }
    text += "\r\n";
  };
  appendLine(kBoardColumns);
  for (const BoardRow& row : Rows(now)) {
    appendLine(row);
  }
  return text;
}
