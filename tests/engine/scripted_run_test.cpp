/*
 * Runs scripted contacts through the engine with the window system, the owner and the clock faked,
 * so that typed text and timing can be checked exactly. A scripted test hands its scripts to
 * Start, then RunToTheEnd advances the clock and ticks the monkeys. Characters land in
 * windows.posts and their pass times in postedAtMs, two lists matched by index, from which
 * EntryStartsMs works out when each entry began. The scripts are held as raw pointers and must
 * outlive the passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_steady_clock.h"
#include "support/fake_window_system.h"
#include "support/listed_contact_script.h"

namespace {

constexpr std::int64_t kTickMs = 150;
constexpr std::int64_t kStartMs = 7'000'000;

using Row = ListedContactScript::Row;

// Monkeys that type scripts into their loggers, under a clock that moves a tick a pass.
class ScriptedRunTest : public testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a test, so they are set anew for each; the tick equals the step by
    // which the passes move the clock.
    g_nTickMs = static_cast<int>(kTickMs);
    g_nIntervalMs = 0;
    SeedRandom(5);
    clock.nowMs = kStartMs;
    for (int station = 1; station <= 3; ++station) {
      monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(station)));
      // The title must begin with "TL - " and end in the station's tag, or the monkey of that name
      // would not find its logger.
      std::string title = "TL - Logger [STN";
      title += std::to_string(station);
      title += ']';
      loggers.push_back(windows.Open(title));
    }
  }

  // Starts one monkey per script, the first script going to STN1. The list is kept because its
  // size tells RunToTheEnd how many monkeys to wait for.
  void Start(std::vector<ContactScript*> scripts, ExchangeKind exchange = ExchangeKind::Zone) {
    m_scripts = std::move(scripts);
    StartPlan plan;
    plan.count = static_cast<int>(m_scripts.size());
    plan.pattern = "STN%d";
    plan.exchange = exchange;
    plan.scripts = m_scripts;
    StartMonkeys(monkeys, plan, clock);
  }

  // Passes a tick apart until every Monkey in use has finished or limit passes have gone;
  // records the time of the pass that posted each character.
  void RunToTheEnd(int limit = 10'000) {
    for (int pass = 0; pass < limit && !AllFinished(monkeys, static_cast<int>(m_scripts.size()));
         ++pass) {
      // The clock moves before the pass, so the first pass after Start comes at 150 ms, not at 0.
      clock.nowMs += kTickMs;
      const std::size_t before = windows.posts.size();
      TickMonkeys(monkeys, clock);
      // A pass may post several characters or none; adding its time once for each keeps postedAtMs
      // in step with windows.posts.
      postedAtMs.insert(postedAtMs.end(), windows.posts.size() - before, clock.nowMs - kStartMs);
    }
  }

  // The time of the pass that posted the first character of each entry into a logger.
  std::vector<std::int64_t> EntryStartsMs(WindowHandle logger) const {
    std::vector<std::int64_t> starts;
    // An Enter ends an entry, so the next character for the same logger starts one: for "K1A \rK2B
    // \r" the times of the two K's are returned. Other loggers' characters in between leave this
    // state alone.
    bool atEntryStart = true;
    for (std::size_t i = 0; i < windows.posts.size(); ++i) {
      if (windows.posts[i].first != logger) continue;
      if (atEntryStart) starts.push_back(postedAtMs[i]);
      atEntryStart = windows.posts[i].second == '\r';
    }
    return starts;
  }

  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  FakeSteadyClock clock;
  MonkeyList monkeys;
  std::vector<WindowHandle> loggers;
  std::vector<std::int64_t> postedAtMs;  // after Start, one a character posted

 private:
  std::vector<ContactScript*> m_scripts;
};

// Passes fall on multiples of 150 ms, so the contact due at 4321 starts at 4350 and the one due at
// 60000 in the 400th pass, exactly on time. Hence the range checked: never early, and less than a
// tick late.
TEST_F(ScriptedRunTest, EachContactStartsInThePassOfItsDueTime) {
  ListedContactScript script(
      {{1'000, "", "", "K1A", ""}, {4'321, "", "", "K2B", ""}, {60'000, "", "", "K3C", ""}});
  Start({&script});
  RunToTheEnd();
  const std::vector<std::int64_t> starts = EntryStartsMs(loggers[0]);
  const std::vector<std::int64_t> due = {1'000, 4'321, 60'000};
  ASSERT_EQ(starts.size(), due.size());
  for (std::size_t i = 0; i < due.size(); ++i) {
    EXPECT_GE(starts[i], due[i]) << i;
    EXPECT_LT(starts[i], due[i] + kTickMs) << i;
  }
  // No draw decides anything: nothing was asked of the callsign list.
  EXPECT_EQ(owner.callsignRequests, 0);
}

TEST_F(ScriptedRunTest, BandAndModeLinesComeOnlyWhenTheyChangeAndTheExchangeAsTheScriptSays) {
  // The third row changes only the band and the fourth only the mode, so each adds one line. The
  // fifth goes back to 20, which is typed again because a row is compared with the one before it,
  // not with all bands used so far.
  const std::vector<Row> rows = {{0, "20", "CW", "K1A", "599 05"},
                                 {0, "20", "CW", "W1AW", "599 04"},
                                 {0, "40", "CW", "JA1X", "599 25"},
                                 {0, "40", "SSB", "G3Y", "59 14"},
                                 {0, "20", "SSB", "VE3Z", ""}};
  std::vector<Row> rowsWithoutExchange = rows;
  for (Row& row : rowsWithoutExchange) row.exchange.clear();
  // The run's kind is for drawn contacts: a script types the exchange it gives, and only that.
  struct Case {
    ExchangeKind runExchange;
    bool scriptHasExchange;
    std::string typed;
  };
  // The space after the callsign is typed even when no exchange follows, as for VE3Z. None does
  // not suppress the script's exchange, and Serial does not make one up.
  const std::vector<Case> cases = {
      {ExchangeKind::Zone, true,
       "20\rCW\rK1A 599 05\rW1AW 599 04\r40\rJA1X 599 25\rSSB\rG3Y 59 14\r20\rVE3Z \r"},
      {ExchangeKind::None, true,
       "20\rCW\rK1A 599 05\rW1AW 599 04\r40\rJA1X 599 25\rSSB\rG3Y 59 14\r20\rVE3Z \r"},
      {ExchangeKind::Serial, false, "20\rCW\rK1A \rW1AW \r40\rJA1X \rSSB\rG3Y \r20\rVE3Z \r"},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so its records are emptied first; posts and times go together,
    // or their indexes would no longer match.
    windows.posts.clear();
    postedAtMs.clear();
    owner.notes.clear();
    ListedContactScript script(c.scriptHasExchange ? rows : rowsWithoutExchange);
    Start({&script}, c.runExchange);
    RunToTheEnd();
    const std::string name(ExchangeKindName(c.runExchange));
    EXPECT_EQ(windows.Received(loggers[0]), c.typed) << name;
    std::vector<FakeMonkeyOwner::Note> lines;
    for (const auto& note : owner.notes) {
      if (note.event != TypingEvent::Contact) lines.push_back(note);
    }
    const std::vector<FakeMonkeyOwner::Note> expectedLines =
        !c.scriptHasExchange
            ? std::vector<FakeMonkeyOwner::Note>{{"STN1", TypingEvent::Band, "20"},
                                                 {"STN1", TypingEvent::Mode, "CW"},
                                                 {"STN1", TypingEvent::Band, "40"},
                                                 {"STN1", TypingEvent::Mode, "SSB"},
                                                 {"STN1", TypingEvent::Band, "20"}}
            : std::vector<FakeMonkeyOwner::Note>{{"STN1", TypingEvent::Band, "20"},
                                                 {"STN1", TypingEvent::Mode, "CW"},
                                                 {"STN1", TypingEvent::Exchange, "K1A 599 05"},
                                                 {"STN1", TypingEvent::Exchange, "W1AW 599 04"},
                                                 {"STN1", TypingEvent::Band, "40"},
                                                 {"STN1", TypingEvent::Exchange, "JA1X 599 25"},
                                                 {"STN1", TypingEvent::Mode, "SSB"},
                                                 {"STN1", TypingEvent::Exchange, "G3Y 59 14"},
                                                 {"STN1", TypingEvent::Band, "20"}};
    EXPECT_EQ(lines, expectedLines) << name;
  }
}

// Starts lie 1200 ms apart but due times only 250, so the lag grows by 950 ms a contact and the
// last one has the largest. No contact is skipped to catch up.
TEST_F(ScriptedRunTest, AStationThatCannotKeepUpTypesEveryContactInTurnAndMeasuresItsLag) {
  // Five contacts of 8 keys each in one second: each takes 8 passes, 1.2 s.
  std::vector<Row> rows;
  for (int i = 0; i < 5; ++i) {
    std::string call = "K0ABCD";
    call[1] = static_cast<char>('0' + i);
    rows.push_back({i * 250, "", "", call, "", 1'000'000 + i});
  }
  ListedContactScript script(rows);
  // Due at 100 and typed from the pass at 150, this is 50 ms late; the slow neighbour must not add
  // to it.
  ListedContactScript other({{100, "", "", "N1Q", ""}});
  Start({&script, &other});
  RunToTheEnd();
  EXPECT_EQ(windows.Received(loggers[0]), "K0ABCD \rK1ABCD \rK2ABCD \rK3ABCD \rK4ABCD \r");
  const std::vector<std::int64_t> starts = EntryStartsMs(loggers[0]);
  ASSERT_EQ(starts.size(), 5u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // The next starts in the pass after the previous one's Enter, never sooner.
    EXPECT_EQ(starts[i] - starts[i - 1], 8 * kTickMs) << i;
  }
  std::vector<std::int64_t> lags;
  for (const auto& [station, lag] : owner.lags) {
    if (station == "STN1") lags.push_back(lag.currentMs);
  }
  ASSERT_EQ(lags.size(), 5u);
  for (std::size_t i = 0; i < lags.size(); ++i) {
    EXPECT_EQ(lags[i], starts[i] - static_cast<std::int64_t>(i) * 250) << i;
  }
  const ScriptLag& lag = monkeys[0]->m_lag;
  EXPECT_EQ(lag.maxMs, lags.back());
  EXPECT_EQ(lag.maxLogUtcMs, 1'000'004);
  EXPECT_LT(monkeys[1]->m_lag.maxMs, kTickMs);
}

TEST_F(ScriptedRunTest, AStationIdlesFinishedAfterItsLastContactAndTheRunEndsWithTheLast) {
  ListedContactScript early({{0, "", "", "K1A", ""}});
  ListedContactScript late({{30'000, "", "", "K2B", ""}});
  ListedContactScript empty({});
  Start({&early, &late, &empty});
  // The empty script's station has nothing to do from the start.
  EXPECT_EQ(monkeys[2]->m_nState, Monkey::Finished);
  // Ten passes cover 1500 ms, enough for the five keys of K1A and far short of 30000. They record
  // no times, so EntryStartsMs cannot be used in this test.
  for (int pass = 0; pass < 10; ++pass) {
    clock.nowMs += kTickMs;
    TickMonkeys(monkeys, clock);
  }
  EXPECT_EQ(monkeys[0]->m_nState, Monkey::Finished);
  EXPECT_FALSE(AllFinished(monkeys, 3));
  RunToTheEnd();
  EXPECT_TRUE(AllFinished(monkeys, 3));
  std::vector<std::string> finished;
  for (const auto& status : owner.statuses) {
    if (status.kind == MonkeyStatusKind::Finished) finished.push_back(status.station);
  }
  // The order is that of finishing: STN3 is done at Start itself. Each station reports it once.
  EXPECT_EQ(finished, (std::vector<std::string>{"STN3", "STN1", "STN2"}));
  // Finished stations stay quiet, and Stop brings them to rest.
  const std::size_t posts = windows.posts.size();
  clock.nowMs += 60'000;
  TickMonkeys(monkeys, clock);
  EXPECT_EQ(windows.posts.size(), posts);
  StopMonkeys(monkeys, windows, 150);
  EXPECT_EQ(monkeys[0]->m_nState, Monkey::Idle);
}

TEST_F(ScriptedRunTest, AContactWithoutItsLoggerIsNotedAndTheScriptGoesOn) {
  // With the logger closed before Start, no window carries STN1's tag. Each of the two contacts
  // must then give its own NotFound note instead of holding up the script.
  windows.Close(loggers[0]);
  ListedContactScript script({{0, "", "", "K1A", ""}, {1'000, "", "", "K2B", ""}});
  Start({&script});
  RunToTheEnd(100);
  EXPECT_TRUE(AllFinished(monkeys, 1));
  int notFound = 0;
  for (const auto& note : owner.notes) notFound += note.event == TypingEvent::NotFound;
  EXPECT_EQ(notFound, 2);
}

TEST_F(ScriptedRunTest, DrawnMonkeysNeverFinish) {
  // Without scripts the callsigns come from the owner's list and there is no last contact, so the
  // run needs a limit. The check on posts shows that the monkeys did type rather than stand still.
  StartPlan plan;
  plan.count = 2;
  plan.pattern = "STN%d";
  owner.drawFrom = {"K1A"};
  StartMonkeys(monkeys, plan, clock);
  RunToTheEnd(400);
  EXPECT_FALSE(AllFinished(monkeys, 2));
  EXPECT_FALSE(windows.posts.empty());
}

}  // namespace
