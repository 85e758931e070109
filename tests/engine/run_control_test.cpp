#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_window_system.h"
#include "support/reference_draws.h"

namespace {

constexpr std::array<const char*, 6> kBands = {"160", "80", "40", "20", "15", "10"};
constexpr std::array<const char*, 2> kModes = {"SSB", "CW"};

StartPlan Plan(int count, std::string_view pattern, bool randomBandAndMode = false) {
  StartPlan plan;
  plan.count = count;
  plan.pattern = pattern;
  if (randomBandAndMode) {
    plan.randomBands = kBands;
    plan.randomModes = kModes;
  }
  return plan;
}

class RunControlTest : public testing::Test {
 protected:
  void SetUp() override {
    g_nTickMs = 150;
    g_nIntervalMs = 0;
    SeedRandom(99);
    for (int station = 1; station <= 50; ++station) {
      monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(station)));
    }
  }

  WindowHandle OpenStation(int station) {
    return windows.Open("TL - Test [STN" + std::to_string(station) + "]");
  }

  // A Monkey of the list set to be typing text into its logger.
  void SetTyping(int station, WindowHandle logger, const std::string& text) {
    Monkey& monkey = *monkeys[static_cast<std::size_t>(station - 1)];
    monkey.m_hTarget = logger;
    monkey.m_nState = Monkey::Typing;
    monkey.m_strPending = text;
  }

  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  MonkeyList monkeys;
};

TEST_F(RunControlTest, StartArmsTheFirstMonkeysInStationOrder) {
  StartMonkeys(monkeys, Plan(5, "STN%d"));
  EXPECT_EQ(owner.lines,
            (std::vector<std::string>{"[STN1] Started...", "[STN2] Started...", "[STN3] Started...",
                                      "[STN4] Started...", "[STN5] Started..."}));
  for (std::size_t i = 5; i < monkeys.size(); ++i) EXPECT_EQ(monkeys[i]->m_nState, Monkey::Idle);
  EXPECT_TRUE(windows.posts.empty());
}

TEST_F(RunControlTest, StartRenamesFromThePatternAndSearchesOnlyChangedTags) {
  const WindowHandle run2 = windows.Open("TL - Test [RUN02]");
  StartMonkeys(monkeys, Plan(2, "STN%d"));
  EXPECT_EQ(windows.enumerations, 0);
  StartMonkeys(monkeys, Plan(2, "RUN%02d"));
  EXPECT_EQ(monkeys[0]->m_strTag, "[RUN01]");
  EXPECT_EQ(monkeys[1]->m_hTarget, run2);
  EXPECT_EQ(windows.enumerations, 2);
}

TEST_F(RunControlTest, StartTypesBandThenModeThenDrawsTheCountdown) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  StartMonkeys(monkeys, Plan(2, "STN%d", true));

  std::mt19937 reference(99);
  std::vector<FakeMonkeyOwner::Note> notes;
  for (const WindowHandle logger : {station1, station2}) {
    const std::string band = kBands[reference() % 6];
    const std::string mode = kModes[reference() % 2];
    const int countdown = ReferenceRandomCountdown(reference);
    EXPECT_EQ(windows.Received(logger), band + "\r" + mode + "\r");
    EXPECT_EQ(monkeys[logger == station1 ? 0 : 1]->m_nCountdown, countdown);
    const std::string station = logger == station1 ? "STN1" : "STN2";
    notes.push_back({station, TypingEvent::Band, band});
    notes.push_back({station, TypingEvent::Mode, mode});
  }
  EXPECT_EQ(windows.pauses.size(), 4u);
  EXPECT_EQ(owner.notes, notes);
}

TEST_F(RunControlTest, StartReadsEachTitleOnceToFindTheLoggersItTypesInto) {
  const WindowHandle withOperator = windows.Open("TL - Test [STN2 op:ABC]");
  windows.Open("TL - Test [STN2]");
  windows.Open("Unrelated");
  const WindowHandle first = OpenStation(1);
  const WindowHandle duplicate = OpenStation(1);
  StartMonkeys(monkeys, Plan(3, "STN%d", true));
  // The one search for all three, then station 3's own search before its band and its mode: it
  // has no logger, so each reads all five titles.
  EXPECT_EQ(windows.enumerations, 3);
  EXPECT_EQ(windows.titlesRead, 15);
  EXPECT_EQ(monkeys[0]->m_hTarget, first);
  EXPECT_EQ(monkeys[1]->m_hTarget, withOperator);
  EXPECT_EQ(monkeys[2]->m_hTarget, 0u);
  EXPECT_EQ(windows.Received(duplicate), "");
  EXPECT_EQ(windows.pauses.size(), 4u);  // two lines each for stations 1 and 2
}

TEST_F(RunControlTest, StartTypesNothingIntoAnElevatedLoggerAndNotesEachLineRefused) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle elevated = OpenStation(2);
  windows.SetIntegrity(elevated, 0x3000);
  StartMonkeys(monkeys, Plan(2, "STN%d", true));
  EXPECT_EQ(windows.Received(station1).size(), windows.posts.size());
  EXPECT_EQ(windows.Received(elevated), "");
  std::vector<TypingEvent> station2;
  for (const auto& note : owner.notes) {
    if (note.station == "STN2") station2.push_back(note.event);
  }
  EXPECT_EQ(station2, std::vector<TypingEvent>(2, TypingEvent::Refused));
  EXPECT_EQ(monkeys[1]->m_hTarget, 0u);
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"[STN1] Started...", "[STN2] Started..."}));
}

TEST_F(RunControlTest, TickStepsEveryMonkeyInStationOrder) {
  const WindowHandle station3 = OpenStation(3);
  const WindowHandle station1 = OpenStation(1);
  SetTyping(3, station3, "A");
  SetTyping(1, station1, "B");
  TickMonkeys(monkeys);
  ASSERT_EQ(windows.posts.size(), 2u);
  EXPECT_EQ(windows.posts[0].first, station1);
  EXPECT_EQ(windows.posts[1].first, station3);
}

TEST_F(RunControlTest, StopWithNobodyTypingTakesOnePassAndNoPause) {
  StartMonkeys(monkeys, Plan(50, "STN%d"));
  StopMonkeys(monkeys, windows, 150);
  EXPECT_TRUE(windows.pauses.empty());
  for (const auto& monkey : monkeys) EXPECT_EQ(monkey->m_nState, Monkey::Idle);
}

TEST_F(RunControlTest, StopLetsTypingMonkeysFinishTheirCallsigns) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  SetTyping(1, station1, "C \r");
  SetTyping(2, station2, "\r");
  owner.lines.clear();
  StopMonkeys(monkeys, windows, 150);
  EXPECT_EQ(windows.Received(station1), "C \r");
  EXPECT_EQ(windows.Received(station2), "\r");
  ASSERT_EQ(windows.pauses.size(), 2u);
  EXPECT_EQ(windows.pauses[0].milliseconds, 150);
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"[STN2] Idling...", "[STN1] Idling..."}));
  EXPECT_EQ(monkeys[0]->m_nState, Monkey::Idle);
}

TEST_F(RunControlTest, StopEndsForAMonkeyWhoseLoggerClosedOrThatHasNothingToType) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  SetTyping(1, station1, "K1ABC \r");
  SetTyping(2, station2, "");
  windows.Close(station1);
  StopMonkeys(monkeys, windows, 150);
  EXPECT_TRUE(windows.pauses.empty());
  EXPECT_EQ(owner.lines, std::vector<std::string>{"[STN1] Target lost..."});
  for (const auto& monkey : monkeys) EXPECT_EQ(monkey->m_nState, Monkey::Idle);
}

TEST_F(RunControlTest, TypeIntoFirstReachesExactlyStationsOneToCount) {
  std::vector<WindowHandle> loggers;
  for (int station = 5; station >= 1; --station) loggers.push_back(OpenStation(station));
  TypeIntoFirst(monkeys, 3, "NOSYNC");
  std::vector<WindowHandle> order;
  for (const auto& [window, code] : windows.posts) {
    if (order.empty() || order.back() != window) order.push_back(window);
  }
  // loggers[] holds stations 5 to 1; stations 1, 2, 3 are its last three.
  EXPECT_EQ(order, (std::vector<WindowHandle>{loggers[4], loggers[3], loggers[2]}));
  EXPECT_EQ(windows.Received(loggers[4]), "NOSYNC\r");
  EXPECT_EQ(windows.pauses.size(), 3u);
}

TEST_F(RunControlTest, TypeIntoFirstPassesOverMissingLoggersWithoutPausing) {
  const WindowHandle station2 = OpenStation(2);
  TypeIntoFirst(monkeys, 50, "SYNC");
  EXPECT_EQ(windows.Received(station2), "SYNC\r");
  EXPECT_EQ(windows.pauses.size(), 1u);
  // Only what was typed is noted.
  const std::vector<FakeMonkeyOwner::Note> typed = {{"STN2", TypingEvent::Command, "SYNC"}};
  EXPECT_EQ(owner.notes, typed);
}

}  // namespace
