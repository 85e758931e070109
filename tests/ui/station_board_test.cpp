/*
 * Feeds a StationBoard hand-made reports and reads back its table, its one-line summary and its
 * tab-separated text. The board takes its times as arguments, so a run of two days is tested
 * without waiting: Start pairs a steady-clock time with a UTC time, the Take calls bring in
 * reports, and Rows, Summary and AsText answer for a moment the test names. Tables of cases cover
 * the effect of reports on a row, the rate and the summary; single tests cover stopping,
 * restarting, midnights and equal names. Replay figures need ShowReplay after Start, since a new
 * Start clears them.
 */
#include "ui/station_board.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Time = StationBoard::Time;

// The row tests look at STN2, the middle one, so a report that lands a row too high or too low
// shows up as a missing one.
const std::vector<std::string> kThree = {"STN1", "STN2", "STN3"};
// Start ties this moment to the steady time passed with it, so with Time(0) a contact at
// seconds(4) is shown as 12:00:04.
constexpr UtcTime kNoon{2026, 12, 17, 12, 0, 0, 0};

// Indexes into a BoardRow, in the order of the headings that AsText writes. The enum is unscoped
// so that its names index a row without a cast; a column moved on the board must move here too.
enum Column { kStation, kLogger, kNow, kContacts, kLast, kRate, kProblems };

// What a Monkey hands the window: a status, or a note of typing at a time.
struct Status {
  const char* station;
  MonkeyStatusKind kind;
  // Holds a callsign for typing, but the band or mode for a change: ChangingBand with "20" shows
  // QSY 20. For a kind that needs it, an empty text makes the board pass over the report, as
  // ActionWithoutSubject expects.
  const char* callsign = "";
};
struct Note {
  const char* station;
  TypingEvent event;
  // Left at zero, the run's start, where a case just counts the notes; the tests that depend on
  // time call TakeNote directly.
  Time at{};
};
// A replayed station's lag as it begins a contact.
struct Lag {
  const char* station;
  // Shown in whole seconds, rounded down: 12'400 reads as behind 12 s, and 999 shows no lag.
  std::int64_t ms;
};
using Feed = std::variant<Status, Note, Lag>;

// Hands the items over in list order, which the expected texts depend on: the same not-found note
// gives "not found" at first but "lost" once the station's Logger has been found.
void Apply(StationBoard& board, const std::vector<Feed>& feed) {
  for (const Feed& item : feed) {
    if (const auto* status = std::get_if<Status>(&item)) {
      board.TakeStatus(status->station, {status->kind, status->callsign});
    } else if (const auto* lag = std::get_if<Lag>(&item)) {
      board.TakeLag(lag->station, lag->ms);
    } else {
      // Note is the one kind left here. If Feed gained a fourth kind without a branch above,
      // std::get would throw std::bad_variant_access rather than drop the item.
      const Note& note = std::get<Note>(item);
      board.TakeNote(note.station, note.event, note.at);
    }
  }
}

// One run of reports and STN2's row after the last of them. The columns that depend on time, Last
// and Q/h, are left to other tests.
struct RowCase {
  const char* name;
  std::vector<Feed> feed;
  // STN2's Logger, Now, Contacts and Problems afterwards.
  const char* logger;
  // A lag of a second or more is added to a typing text, as in "typing K1AB, behind 12 s", while a
  // finished station shows none. A lag report does not count as finding the Logger.
  const char* now;
  // Counts contact notes alone: OnlyEnteredCallsignsCount sends seven notes, of which two are
  // contacts, and expects 2.
  const char* contacts;
  // Grows with NotFound, Undelivered and Refused notes, not with the statuses that come with them:
  // NeverFound sends two of each and expects 2, and a lone TargetAdministrator status leaves 0.
  const char* problems;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowCase. It prints the case's name on a failure in place of the struct's raw bytes.
void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

class BoardRowTest : public testing::TestWithParam<RowCase> {};

// Applies the whole feed to a new board and then reads the rows once, so a case checks the end
// state and not the steps on the way.
TEST_P(BoardRowTest, FollowsTheMonkeysReports) {
  const RowCase& c = GetParam();
  StationBoard board;
  board.Start(kThree, 450, Time(0), kNoon);
  Apply(board, c.feed);
  const std::vector<BoardRow> rows = board.Rows(seconds(60));
  // Ends the test here when the count is off, since the lines below index rows[1].
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][kStation], "STN2");
  EXPECT_EQ(rows[1][kLogger], c.logger);
  EXPECT_EQ(rows[1][kNow], c.now);
  EXPECT_EQ(rows[1][kContacts], c.contacts);
  EXPECT_EQ(rows[1][kProblems], c.problems);
}

constexpr auto kContact = TypingEvent::Contact;
constexpr auto kNotFound = TypingEvent::NotFound;
constexpr auto kUndelivered = TypingEvent::Undelivered;
constexpr auto kRefused = TypingEvent::Refused;
constexpr auto kStarted = MonkeyStatusKind::Started;
constexpr auto kTyping = MonkeyStatusKind::Typing;
constexpr auto kIdling = MonkeyStatusKind::Idling;
// The status that goes with a NotFound note. The note by itself already turns the Logger column to
// "not found", as the restart test shows; the status that follows must not count the problem
// again.
constexpr auto kNotFoundStatus = MonkeyStatusKind::TargetNotFound;
constexpr auto kLost = MonkeyStatusKind::TargetLost;
constexpr auto kAdministrator = MonkeyStatusKind::TargetAdministrator;
// Sets a Logger text that the notes after it leave as it is: HungWhileTyping still reads "not
// responding" after Undelivered and Refused. A later typing status brings back "found".
constexpr auto kNotResponding = MonkeyStatusKind::TargetNotResponding;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BoardRowTest, testing::Values(
  //      name                    feed                                                         logger           now             contacts problems
  RowCase{"NothingYet",           {Status{"STN2", kStarted}},                                  "",              "waiting",      "0",     "0"},
  RowCase{"TypingFindsTheLogger", {Status{"STN2", kTyping, "DL5ABC"}},                         "found",         "typing DL5ABC","0",     "0"},
  RowCase{"CountedAtTheEnter",    {Status{"STN2", kTyping, "DL5ABC"}, Note{"STN2", kContact},
                                   Status{"STN2", kIdling}},                                   "found",         "waiting",      "1",     "0"},
  RowCase{"OnlyItsOwnNotes",      {Note{"STN1", kContact}, Note{"STN3", kContact},
                                   Note{"STN2", kContact}, Note{"STN21", kContact}},           "found",         "waiting",      "1",     "0"},
  RowCase{"BandTypedAtStart",     {Note{"STN2", TypingEvent::Band}},                           "found",         "waiting",      "0",     "0"},
  RowCase{"NeverFound",           {Note{"STN2", kNotFound}, Status{"STN2", kNotFoundStatus},
                                   Note{"STN2", kNotFound}, Status{"STN2", kNotFoundStatus}},  "not found",     "waiting",      "0",     "2"},
  RowCase{"LostWhileTyping",      {Status{"STN2", kTyping, "K1AB"}, Note{"STN2", kUndelivered},
                                   Status{"STN2", kLost}},                                     "lost",          "waiting",      "0",     "1"},
  RowCase{"GoneWhileWaiting",     {Status{"STN2", kTyping, "K1AB"}, Note{"STN2", kContact},
                                   Note{"STN2", kNotFound}, Status{"STN2", kNotFoundStatus}},  "lost",          "waiting",      "1",     "1"},
  RowCase{"FoundAgain",           {Note{"STN2", kNotFound}, Status{"STN2", kNotFoundStatus},
                                   Status{"STN2", kTyping, "K1AB"}},                           "found",         "typing K1AB",  "0",     "1"},
  RowCase{"Administrator",        {Status{"STN2", kAdministrator}},                            "administrator", "waiting",      "0",     "0"},
  RowCase{"NotResponding",        {Status{"STN2", kTyping, "K1AB"}, Status{"STN2", kNotResponding}},
                                                                                               "not responding","waiting",      "0",     "0"},
  RowCase{"RefusedAsAdministrator", {Status{"STN2", kAdministrator}, Note{"STN2", kRefused},
                                   Status{"STN2", kAdministrator}, Note{"STN2", kRefused}},
                                                                                               "administrator", "waiting",      "0",     "2"},
  RowCase{"HungWhileTyping",      {Status{"STN2", kTyping, "K1AB"}, Status{"STN2", kNotResponding},
                                   Note{"STN2", kUndelivered}, Note{"STN2", kRefused}},        "not responding","waiting",      "0",     "2"},
  RowCase{"AnswersAgain",         {Status{"STN2", kNotResponding}, Note{"STN2", kRefused},
                                   Status{"STN2", kTyping, "K1AB"}},                           "found",         "typing K1AB",  "0",     "1"},
  RowCase{"Correcting",           {Status{"STN2", kTyping, "K1ABC"}, Status{"STN2", MonkeyStatusKind::Correcting, "K1ABC"}},
                                                                                               "found",         "Correcting\xE2\x80\xA6", "0", "0"},
  RowCase{"Abandoning",           {Status{"STN2", MonkeyStatusKind::Abandoning, "K1ABC"}},     "found",         "Abandoning\xE2\x80\xA6", "0", "0"},
  RowCase{"Qsy",                  {Status{"STN2", MonkeyStatusKind::ChangingBand, "20"}},      "found",         "QSY 20",       "0",     "0"},
  RowCase{"ModeChange",           {Status{"STN2", MonkeyStatusKind::ChangingMode, "CW"}},      "found",         "Mode CW",      "0",     "0"},
  RowCase{"ActionWithoutSubject", {Status{"STN2", kTyping, "K1AB"}, Status{"STN2", MonkeyStatusKind::ChangingBand, ""},
                                   Status{"STN2", MonkeyStatusKind::Correcting, ""}},          "found",         "typing K1AB",  "0",     "0"},
  // A corrected entry and a dupe end with a contact note; an abandoned entry, a band and a mode
  // count none.
  RowCase{"OnlyEnteredCallsignsCount", {Note{"STN2", TypingEvent::Corrected}, Note{"STN2", kContact},
                                   Note{"STN2", TypingEvent::Dupe}, Note{"STN2", kContact},
                                   Note{"STN2", TypingEvent::Abandoned}, Note{"STN2", TypingEvent::Band},
                                   Note{"STN2", TypingEvent::Mode}, Status{"STN2", kIdling}},  "found",         "waiting",      "2",     "0"},
  RowCase{"OnTime",               {Lag{"STN2", 999}, Status{"STN2", kTyping, "K1AB"}},        "found",         "typing K1AB",  "0",     "0"},
  RowCase{"Behind",               {Lag{"STN2", 12'400}, Status{"STN2", kTyping, "K1AB"}},     "found",         "typing K1AB, behind 12 s", "0", "0"},
  RowCase{"CaughtUp",             {Lag{"STN2", 12'400}, Lag{"STN2", 100}, Lag{"STN1", 5'000}}, "",             "waiting",      "0",     "0"},
  RowCase{"Finished",             {Lag{"STN2", 12'400}, Status{"STN2", MonkeyStatusKind::Finished}},
                                                                                               "",              "finished",     "0",     "0"},
  RowCase{"OthersIgnored",        {Status{"STN9", kTyping, "K1AB"}, Status{"STN21", kIdling},
                                   Status{"", kTyping, "K1AB"}, Status{"[STN2]", kIdling},
                                   Status{"STN2", kTyping, ""}},                               "",              "waiting",      "0",     "0"}),
  [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });
// clang-format on

struct RateCase {
  const char* name;
  std::vector<Time> contacts;  // of STN1, the run started at 0
  // The end of the measured stretch. It starts ten minutes earlier, or at the run's start while
  // the run is shorter, so one contact at 1 s read at 8 s gives 3600 / 8 = 450.
  Time now;
  // Contacts per hour, rounded to the nearest whole number: two in 7 s make 7200 / 7 = 1028.57,
  // shown as 1029 and without a thousands comma.
  const char* rate;
};

void PrintTo(const RateCase& row, std::ostream* out) { *out << row.name; }

class BoardRateTest : public testing::TestWithParam<RateCase> {};

// With a full window a contact is worth 6 per hour. The early edge is left out: a contact exactly
// ten minutes old counts for nothing, one a millisecond younger gives 6. HalfTheWindowBusy reads
// at 1200 s and finds the contacts from 608 s to 896 s, 37 of them, so 37 * 6 = 222.
TEST_P(BoardRateTest, MeasuresOverTheLastTenMinutes) {
  const RateCase& c = GetParam();
  StationBoard board;
  board.Start({"STN1"}, 450, Time(0), kNoon);
  for (const Time at : c.contacts) {
    board.TakeNote("STN1", kContact, at);
  }
  EXPECT_EQ(board.Rows(c.now)[0][kRate], c.rate);
}

// Contacts every 8 s from 8 s on, up to and including last.
std::vector<Time> Every8Seconds(Time last) {
  std::vector<Time> times;
  // Starts at 8 s rather than 0, so ten minutes hold exactly 600 / 8 = 75 contacts, the last on
  // the end itself. With a last of 15 minutes the loop ends at 896 s, since 900 is no multiple of
  // 8.
  for (Time at = seconds(8); at <= last; at += seconds(8)) times.push_back(at);
  return times;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BoardRateTest, testing::Values(
  //       name                       contacts                                    now                           rate
  RateCase{"AtStart",                 {},                                         Time(0),                      "0"},
  RateCase{"NoContacts",              {},                                         minutes(3),                   "0"},
  RateCase{"SinceStartWhenShorter",   {seconds(1)},                               seconds(8),                   "450"},
  RateCase{"ContactAtStartCounts",    {Time(0)},                                  seconds(8),                   "450"},
  RateCase{"RoundsToNearest",         {seconds(1), seconds(2)},                   seconds(7),                   "1029"},
  RateCase{"TenMinutesAt450",         Every8Seconds(minutes(10)),                 minutes(10),                  "450"},
  RateCase{"OldContactsLeave",        Every8Seconds(minutes(10)),                 minutes(20),                  "0"},
  RateCase{"ExactlyTenMinutesAgoOut", {minutes(10)},                              minutes(20),                  "0"},
  RateCase{"JustInsideTheWindow",     {minutes(10) + milliseconds(1)},            minutes(20),                  "6"},
  RateCase{"HalfTheWindowBusy",       Every8Seconds(minutes(15)),                 minutes(20),                  "222"},
  RateCase{"LongRunKeepsItsRate",     Every8Seconds(minutes(90)),                 minutes(90),                  "450"}),
  [](const testing::TestParamInfo<RateCase>& row) { return std::string(row.param.name); });
// clang-format on

struct SummaryCase {
  const char* name;
  std::vector<std::string> stations;
  // Shown at the end as "of 450"; 0, for random pacing, drops that part of the text.
  int chosenRate;
  // The summary adds up the stations: 469 from each of five gives 2,345 contacts.
  int contactsEach;  // every station, spread over the first minute
  Time now;
  bool stopped;  // stopped at now, read an hour later
  // \xC2\xB7 is the middle dot in UTF-8. The space after it also ends the hex escape, which would
  // otherwise take in a following digit.
  const char* summary;
};

void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.name; }

class BoardSummaryTest : public testing::TestWithParam<SummaryCase> {};

// The Q/h figure is the mean per station, not the sum: five stations with 7 contacts in a minute
// show 35 contacts but 7 * 60 = 420. It covers the last ten minutes while the count covers the
// whole run, so GroupsThousands, read at 12:34, has 2,345 contacts and 0 Q/h.
TEST_P(BoardSummaryTest, SaysHowTheRunGoes) {
  const SummaryCase& c = GetParam();
  StationBoard board;
  board.Start(c.stations, c.chosenRate, Time(0), kNoon);
  // Counting from 1 puts the last contact exactly at 60'000 ms and none at the start: 7 contacts
  // fall at 8571, 17142 and so on. With contactsEach of 0 the body does not run, so the division
  // by it is not reached.
  for (int i = 1; i <= c.contactsEach; ++i) {
    // The stations form the inner loop so that the times do not go back from one note to the next.
    for (const std::string& station : c.stations) {
      board.TakeNote(station, kContact, milliseconds(60'000LL * i / c.contactsEach));
    }
  }
  Time readAt = c.now;
  if (c.stopped) {
    board.Stop(c.now);
    // A board that ran on would say 01:01:00 and 0 Q/h here; KeptAfterStop expects the figures of
    // the moment it stopped.
    readAt += minutes(60);
  }
  EXPECT_EQ(board.Summary(readAt), c.summary);
}

const std::vector<std::string> kFive = {"STN1", "STN2", "STN3", "STN4", "STN5"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BoardSummaryTest, testing::Values(
  //          name                stations  rate contacts now                       stopped summary
  SummaryCase{"JustStarted",      kFive,    450, 0,       Time(0),                  false,  "Run 00:00:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450"},
  SummaryCase{"OneContact",       {"A"},    120, 1,       minutes(1),               false,  "Run 00:01:00 \xC2\xB7 1 contact \xC2\xB7 60 Q/h per station of 120"},
  SummaryCase{"GroupsThousands",  kFive,    450, 469,     minutes(12) + seconds(34),false,  "Run 00:12:34 \xC2\xB7 2,345 contacts \xC2\xB7 0 Q/h per station of 450"},
  SummaryCase{"MeanOverStations", kFive,    450, 7,       minutes(1),               false,  "Run 00:01:00 \xC2\xB7 35 contacts \xC2\xB7 420 Q/h per station of 450"},
  SummaryCase{"RandomPacing",     kFive,    0,   2,       minutes(1),               false,  "Run 00:01:00 \xC2\xB7 10 contacts \xC2\xB7 120 Q/h per station"},
  SummaryCase{"LongRun",          kFive,    450, 0,       minutes(6000) + seconds(5),false, "Run 100:00:05 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450"},
  SummaryCase{"KeptAfterStop",    kFive,    450, 7,       minutes(1),               true,   "Stopped. Last run 00:01:00 \xC2\xB7 35 contacts \xC2\xB7 420 Q/h per station of 450"},
  SummaryCase{"NoStations",       {},       450, 0,       minutes(1),               false,  "Run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450"}),
  [](const testing::TestParamInfo<SummaryCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(StationBoardTest, AReplaySaysHowFarItHasCome) {
  struct Case {
    const char* name;
    std::vector<Feed> feed;
    // Caps the progress shown: five minutes at speed 20 would be 100 minutes of replay, but a span
    // of 60'000 ms holds it at 00:01.
    std::int64_t spanMs;
    // Multiplies the elapsed time: 411 minutes at 2 are 822, shown as 13:42, and 61 minutes at 0.5
    // are 30.5, shown as 00:30 with the half minute cut off. A speed of 1 is not mentioned in the
    // text.
    double speed;
    Time now;
    bool stopped;      // stopped at now, read an hour later
    // The literals are split after \xC3\x97, the multiplication sign in UTF-8, because a hex
    // escape takes in the hex digits that follow: joined with the 2 it would be read as \x972.
    const char* head;  // the summary before its contacts
  };
  constexpr std::int64_t k48Hours = 48 * 3'600'000LL;
  const Feed slow = Lag{"STN2", 4'900};
  const Feed slower = Lag{"STN3", 9'000};
  // The largest lag is the one shown, so STN2 and STN3 together give 9 s. Once STN3 has finished,
  // its lag no longer counts, and STN2's 4'900 ms leaves 4 s.
  const Feed done = Status{"STN3", MonkeyStatusKind::Finished};
  for (const Case& c : {
           Case{"Begun", {}, k48Hours, 1, Time(0), false, "Replay 00:00 of 48:00"},
           Case{"Doubled",
                {},
                k48Hours,
                2,
                minutes(411),
                false,
                "Replay 13:42 of 48:00, \xC3\x97"
                "2"},
           Case{"Halved",
                {},
                90 * 60'000,
                0.5,
                minutes(61),
                false,
                "Replay 00:30 of 01:30, \xC3\x97"
                "0.5"},
           Case{"Behind",
                {slow, slower},
                k48Hours,
                1,
                minutes(5),
                false,
                "Replay 00:05 of 48:00, behind at most 9 s"},
           Case{"FinishedNotBehind",
                {slow, slower, done},
                k48Hours,
                1,
                minutes(5),
                false,
                "Replay 00:05 of 48:00, behind at most 4 s"},
           Case{"UnderASecond",
                {Lag{"STN1", 999}},
                k48Hours,
                1,
                minutes(5),
                false,
                "Replay 00:05 of 48:00"},
           Case{"NoFurtherThanItsSpan",
                {},
                60'000,
                20,
                minutes(5),
                false,
                "Replay 00:01 of 00:01, \xC3\x97"
                "20"},
           Case{"KeptAfterStop",
                {},
                k48Hours,
                2,
                minutes(30),
                true,
                "Stopped. Last replay 01:00 of 48:00, \xC3\x97"
                "2"},
       }) {
    StationBoard board;
    // A rate of 0 leaves the summary without its "of" part, and the expected ending below relies
    // on that.
    board.Start(kThree, 0, Time(0), kNoon);
    // Has to follow Start, which clears an earlier replay, as the end of this test shows.
    board.ShowReplay(c.spanMs, c.speed);
    Apply(board, c.feed);
    Time readAt = c.now;
    if (c.stopped) {
      // The replay position freezes too: stopped at 30 minutes with speed 2 it stays at 01:00,
      // though an hour more passes before the reading.
      board.Stop(c.now);
      readAt += minutes(60);
    }
    EXPECT_EQ(board.Summary(readAt),
              std::string(c.head) + " \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station")
        << c.name;
  }
  // The next run forgets the replay.
  StationBoard board;
  board.Start(kThree, 0, Time(0), kNoon);
  board.ShowReplay(k48Hours, 2);
  // No ShowReplay follows this Start, so the text goes back to "Run" and takes the new rate of
  // 450.
  board.Start(kThree, 450, Time(0), kNoon);
  EXPECT_EQ(board.Summary(minutes(1)),
            "Run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450");
}

// ChangeRate replaces the rate that Start was given, and a running board uses it at the next
// reading; 0 takes the "of" part away.
TEST(StationBoardTest, MeasuresAgainstTheRateChosenLast) {
  StationBoard board;
  board.Start({"A"}, 120, Time(0), kNoon);
  board.ChangeRate(450);
  EXPECT_EQ(board.Summary(minutes(1)),
            "Run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450");
  board.ChangeRate(0);
  EXPECT_EQ(board.Summary(minutes(1)),
            "Run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station");
  board.ChangeRate(450);
  board.Stop(minutes(1));
  // The last run keeps the rate it ended with, so the text still says 450 after this.
  board.ChangeRate(120);
  EXPECT_EQ(board.Summary(minutes(1)),
            "Stopped. Last run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 450");
}

// A board that has not been started has no last run to describe, so the summary is the bare word,
// while the copied text still has its heading line. The const board holds the three readers to
// const members.
TEST(StationBoardTest, StoppedBeforeTheFirstRun) {
  const StationBoard board;
  EXPECT_EQ(board.Summary(Time(0)), "Stopped.");
  EXPECT_EQ(board.RowCount(), 0u);
  EXPECT_EQ(board.AsText(Time(0)), "Station\tLogger\tNow\tContacts\tLast\tQ/h\tProblems\r\n");
}

TEST(StationBoardTest, KeepsTheRunAfterStopAndResetsAtStart) {
  StationBoard board;
  board.Start(kThree, 450, Time(0), kNoon);
  board.TakeStatus("STN3", {MonkeyStatusKind::Typing, "K1AB"});
  board.TakeNote("STN3", kNotFound, seconds(1));
  board.TakeNote("STN1", kContact, seconds(8));
  board.Stop(seconds(16));
  const std::vector<BoardRow> kept = board.Rows(minutes(30));
  // Without the freeze, STN1's contact would have left the ten-minute window by minute 30 and its
  // rate would be 0.
  EXPECT_EQ(kept, board.Rows(seconds(16)));
  EXPECT_EQ(kept[0][kContacts], "1");
  // One contact in the 16 s up to the stop: 3600 / 16 = 225.
  EXPECT_EQ(kept[0][kRate], "225");
  EXPECT_EQ(kept[2][kProblems], "1");
  EXPECT_FALSE(board.Running());

  // Starts with fewer stations and a later steady time: STN3's row has to go, and times count from
  // minute 31, so a reading at minute 32 gives a run of 00:01:00.
  board.Start({"STN1", "STN2"}, 120, minutes(31), kNoon);
  const std::vector<BoardRow> fresh = board.Rows(minutes(32));
  ASSERT_EQ(fresh.size(), 2u);
  for (const BoardRow& row : fresh) {
    EXPECT_EQ(row[kLogger], "");
    EXPECT_EQ(row[kContacts], "0");
    EXPECT_EQ(row[kLast], "");
    EXPECT_EQ(row[kRate], "0");
    EXPECT_EQ(row[kProblems], "0");
  }
  // A station that had been found in the last run is not yet found in this one.
  board.TakeNote("STN1", kNotFound, minutes(32));
  // "lost" here would mean that STN1's contact in the first run still marked its Logger as found.
  EXPECT_EQ(board.Rows(minutes(32))[0][kLogger], "not found");
  EXPECT_EQ(board.Summary(minutes(32)),
            "Run 00:01:00 \xC2\xB7 0 contacts \xC2\xB7 0 Q/h per station of 120");
}

TEST(StationBoardTest, LastIsTheUtcTimeOfDayOfTheLastContact) {
  StationBoard board;
  // The steady clock's zero is far from the run's start, and the day turns during the run.
  board.Start({"STN1", "STN2"}, 450, seconds(5000), UtcTime{2026, 12, 31, 23, 59, 58, 500});
  board.TakeNote("STN1", kContact, seconds(5001));
  // 2.6 s after the start at 23:59:58.500, so the UTC time is 00:00:01.100 and the column shows it
  // cut to the second. It replaces the 23:59:59 of the first contact.
  board.TakeNote("STN1", kContact, seconds(5002) + milliseconds(600));
  const std::vector<BoardRow> rows = board.Rows(seconds(5003));
  EXPECT_EQ(rows[0][kLast], "00:00:01");
  // No contact yet, so the cell is empty rather than 00:00:00.
  EXPECT_EQ(rows[1][kLast], "");
}

// A run of two days and more: the Last column turns to 00:00:00 at each UTC midnight, to the
// millisecond, and the run's time in the summary goes past 24 hours.
struct DayTurnCase {
  UtcTime start;
  Time contactAfter;  // from the run's start
  const char* last;
};

TEST(StationBoardTest, TheLastContactsTimeOfDayTurnsAtEachMidnight) {
  // Midnight falls 2 hours into this run and again at 26, so the cases stand just before, on and
  // just after the turn.
  constexpr UtcTime k22h{2026, 12, 17, 22, 0, 0, 0};
  // One millisecond short of midnight: a contact at the start itself still reads 23:59:59 and one
  // a millisecond later 00:00:00. A board that dropped the start's milliseconds would miss this
  // turn.
  constexpr UtcTime kJustBefore{2026, 12, 17, 23, 59, 59, 999};
  const Time steadyStart = seconds(123456);  // the steady clock's zero is not the run's
  for (const DayTurnCase& c : {
           DayTurnCase{k22h, hours(2) - milliseconds(1), "23:59:59"},
           DayTurnCase{k22h, hours(2), "00:00:00"},
           DayTurnCase{k22h, hours(2) + milliseconds(999), "00:00:00"},
           DayTurnCase{k22h, hours(2) + seconds(1), "00:00:01"},
           DayTurnCase{k22h, hours(26) - milliseconds(1), "23:59:59"},
           DayTurnCase{k22h, hours(26), "00:00:00"},
           DayTurnCase{k22h, hours(48) - seconds(1), "21:59:59"},
           DayTurnCase{kJustBefore, milliseconds(0), "23:59:59"},
           DayTurnCase{kJustBefore, milliseconds(1), "00:00:00"},
       }) {
    StationBoard board;
    board.Start({"STN1"}, 450, steadyStart, c.start);
    board.TakeNote("STN1", kContact, steadyStart + c.contactAfter);
    // Read at hour 48 for contacts from hour 0 on, so Last must stay on show long after its
    // contact has left the rate's window.
    EXPECT_EQ(board.Rows(steadyStart + hours(48))[0][kLast], c.last)
        << c.start.hour << ":" << c.start.minute << " + " << c.contactAfter.count() << " ms";
  }
  StationBoard board;
  board.Start({"STN1"}, 450, steadyStart, k22h);
  // The hours run on past 24 instead of turning into days, and the space in the prefix makes sure
  // the time ends there.
  EXPECT_TRUE(board.Summary(steadyStart + hours(48)).starts_with("Run 48:00:00 "));
}

// A tab or line end in a station's name would break the copy's columns and lines, so the tab, the
// CR and the LF become a space each, which leaves two spaces before the C. A station without
// contacts has an empty Last cell, seen as two tabs in a row.
TEST(StationBoardTest, CopiesAsTabSeparatedLines) {
  StationBoard board;
  board.Start({"STN1", "A\tB\r\nC"}, 450, Time(0), kNoon);
  board.TakeStatus("STN1", {MonkeyStatusKind::Typing, "W1AW"});
  // The report is matched against the raw name, not the one cleaned for the copy.
  board.TakeNote("A\tB\r\nC", kContact, seconds(4));
  EXPECT_EQ(board.AsText(seconds(8)),
            "Station\tLogger\tNow\tContacts\tLast\tQ/h\tProblems\r\n"
            "STN1\tfound\ttyping W1AW\t0\t\t0\t0\r\n"
            "A B  C\tfound\twaiting\t1\t12:00:04\t450\t0\r\n");
}

// Reports carry just a name, and the first row with that name takes them, so the second row stays
// at 0.
TEST(StationBoardTest, StationsSharingANameShareTheFirstRow) {
  StationBoard board;
  board.Start({"LOGGER", "LOGGER"}, 450, Time(0), kNoon);
  board.TakeNote("LOGGER", kContact, seconds(1));
  board.TakeNote("LOGGER", kContact, seconds(2));
  const std::vector<BoardRow> rows = board.Rows(seconds(8));
  EXPECT_EQ(rows[0][kContacts], "2");
  EXPECT_EQ(rows[1][kContacts], "0");
}

TEST(StationBoardTest, NumberTexts) {
  // Groups of three are counted from the right, so 999 stays as it is and 1000 becomes 1,000. The
  // sign stays outside the groups: -1234 gives -1,234.
  const struct {
    std::int64_t value;
    const char* grouped;
  } cases[] = {
      {0, "0"},         {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {-1234, "-1,234"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedNumber(c.value), c.grouped) << c.value;
  }
  // A negative time is shown as zero. The line after it shows that milliseconds are cut off, not
  // rounded, since 3'599'999 is a millisecond short of an hour.
  EXPECT_EQ(DurationText(milliseconds(-5)), "00:00:00");
  EXPECT_EQ(DurationText(milliseconds(3'599'999)), "00:59:59");
}

}  // namespace
