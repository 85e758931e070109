#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/monkey_status.h"
#include "engine/typing_event.h"
#include "journal/journal_system.h"

// What the board knows of a station's logger in this run.
enum class LoggerState { Unknown, Found, NotFound, Lost, Administrator, NotResponding };

// The board's columns, in order.
inline constexpr std::array<std::string_view, 7> kBoardColumns = {
    "Station", "Logger", "Now", "Contacts", "Last", "Q/h", "Problems"};

// The texts of one row, a cell per column.
using BoardRow = std::array<std::string, kBoardColumns.size()>;

// The station board: per station of a run its logger's state, what its Monkey does now, the
// contacts sent (counted at the Enter), the time of the last one, the measured rate and the
// problems met; and a summary line over the run. Fed with the Monkeys' statuses and notes of
// typing, and read as texts. Times are a steady clock's; the run's UTC start turns them into
// times of day. A run's figures stay after Stop until the next Start.
class StationBoard {
 public:
  using Time = std::chrono::milliseconds;

  // The rate is measured over this much of the run's end, or over the whole run when shorter.
  static constexpr Time kRateWindow = std::chrono::minutes(10);

  // A new run of these stations, in station order, at chosenRate contacts an hour per station (0
  // for random pacing); every figure of the last run goes.
  void Start(const std::vector<std::string>& stations, int chosenRate, Time now,
             const UtcTime& startUtc);
  // The run replays spanMs of logged time at speed: the summary tells how far it has come. Start
  // forgets it.
  void ShowReplay(std::int64_t spanMs, double speed);
  // The rate chosen changed (a step of a timed run, or the user): the summary measures against it.
  // Between runs the last run's figures stay as they were.
  void ChangeRate(int chosenRate) {
    if (m_running) m_chosenRate = chosenRate;
  }
  // The run ends; its figures stay, measured up to now.
  void Stop(Time now);
  bool Running() const { return m_running; }

  // A status of a station's Monkey; statuses of stations not on the board, and Typing (or another
  // action) without its callsign, band or mode, change nothing.
  void TakeStatus(std::string_view station, MonkeyStatus status);
  // A replayed station's lag as it began its latest contact: from a second on the Now column says
  // "behind 12 s".
  void TakeLag(std::string_view station, std::int64_t lagMs);
  // A note of what was typed into a station's logger, or could not be.
  void TakeNote(std::string_view station, TypingEvent event, Time now);

  std::size_t RowCount() const { return m_rows.size(); }
  // The texts of every row at now (the run's end once it is stopped).
  std::vector<BoardRow> Rows(Time now) const;
  // "Run 00:12:34 · 2,345 contacts · 448 Q/h per station of 450", in UTF-8; "Stopped." before the
  // first run, and "Stopped." before the last run's figures between runs. A replay begins with
  // the logged time replayed of its span in hours and minutes, its speed when not 1 and the
  // greatest lag of a station still typing from a second on: "Replay 13:42 of 48:00, ×2, behind
  // at most 4 s · 2,345 contacts · 448 Q/h per station".
  std::string Summary(Time now) const;
  // The whole board as tab-separated lines with CR LF, a header line first.
  std::string AsText(Time now) const;

 private:
  struct Station {
    std::string name;
    LoggerState logger = LoggerState::Unknown;
    bool everFound = false;
    std::string doing;      // the Now column's text; empty while waiting
    bool finished = false;  // a replayed station that has typed its last contact
    std::int64_t behindMs = 0;
    std::int64_t contacts = 0;
    std::int64_t problems = 0;
    Time lastContact{};
    std::deque<Time> recent;  // the contacts' times within the rate window
  };

  Station* Find(std::string_view name);
  void SetFound(Station& station);
  void SetMissing(Station& station);
  // The end of the measured span: now while running, the stop time after.
  Time End(Time now) const;
  // The rate window's length at end.
  Time WindowAt(Time end) const;
  // Contacts in the rate window ending at end.
  static std::int64_t RecentCount(const Station& station, Time end);

  std::vector<Station> m_rows;
  bool m_running = false;
  bool m_everStarted = false;
  int m_chosenRate = 0;
  Time m_start{};
  Time m_stop{};
  std::int64_t m_startMsOfDay = 0;
  bool m_replay = false;
  std::int64_t m_replaySpanMs = 0;
  double m_replaySpeed = 1;
};

// A contact rate per hour: count contacts over span, rounded to the nearest whole; 0 for no span.
std::int64_t RatePerHour(std::int64_t count, StationBoard::Time span);

// "2,345": an integer with a comma between groups of three digits.
std::string GroupedNumber(std::int64_t value);

// "00:12:34" for a span; the hours grow past two digits when they must.
std::string DurationText(StationBoard::Time span);
