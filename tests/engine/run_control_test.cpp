/*
 * Checks how Start, Tick and Stop drive a list of Monkeys against fake windows, a fake clock and a
 * fake owner. A typical test opens loggers, starts Monkeys from a plan, moves the clock by hand
 * and calls TickMonkeys once per pass, then reads back the posted keys, the pauses, the notes and
 * the status lines. The generator and the pacing values are global, so a run repeats only if they
 * are set before Start, and the expected keys depend on the order of draws. The later tests
 * simulate twenty minutes or an hour and compare whole runs with each other.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/action_mix.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_steady_clock.h"
#include "support/fake_window_system.h"
#include "support/only_kind_mix.h"
#include "support/reference_draws.h"

namespace {

// The position matters: a draw modulo 6 picks the band, so 8 % 6 = 2 gives 40. Reordering or
// adding entries changes the picks that the tests expect.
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
  // An interval of 0 selects the random pacing, and the fixed seed 99 lets a test follow the draws
  // with its own std::mt19937. The Monkeys are built before any logger is open, so none has a
  // target yet.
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

  // Station 1 started alone with a mix of one kind, its callsign JA1XYZ.
  void StartOneWith(ActionKind kind) {
    owner.callsigns = {"JA1XYZ"};
    StartPlan plan = Plan(1, "STN%d");
    plan.mix = OnlyKindMix(kind);
    // A later band or mode action picks from bands and modes. They are separate from randomBands
    // and randomModes, which are typed during Start, so this Start posts no keys.
    plan.bands = kBands;
    plan.modes = kModes;
    StartMonkeys(monkeys, plan, clock);
  }

  // A Monkey of the list set to be typing text into its logger.
  void SetTyping(int station, WindowHandle logger, const std::string& text) {
    // Stations count from 1 and the list from 0. The state is set directly, so neither a countdown
    // nor a draw comes first, and text is exactly what is left to type.
    Monkey& monkey = *monkeys[static_cast<std::size_t>(station - 1)];
    monkey.m_hTarget = logger;
    monkey.m_nState = Monkey::Typing;
    monkey.m_strPending = text;
  }

  // Each Monkey goes on using windows and owner after it was built, so both are declared before
  // monkeys and destroyed after it.
  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  FakeSteadyClock clock;
  MonkeyList monkeys;
};

TEST_F(RunControlTest, StartArmsTheFirstMonkeysInStationOrder) {
  StartMonkeys(monkeys, Plan(5, "STN%d"), clock);
  EXPECT_EQ(owner.lines,
            (std::vector<std::string>{"[STN1] Started...", "[STN2] Started...", "[STN3] Started...",
                                      "[STN4] Started...", "[STN5] Started..."}));
  for (std::size_t i = 5; i < monkeys.size(); ++i) EXPECT_EQ(monkeys[i]->m_nState, Monkey::Idle);
  EXPECT_TRUE(windows.posts.empty());
}

TEST_F(RunControlTest, StartRenamesFromThePatternAndSearchesOnlyChangedTags) {
  const WindowHandle run2 = windows.Open("TL - Test [RUN02]");
  StartMonkeys(monkeys, Plan(2, "STN%d"), clock);
  // The first Start leaves the tags as they were and searches nothing; the second changes two
  // tags, which accounts for the two searches counted below.
  EXPECT_EQ(windows.enumerations, 0);
  StartMonkeys(monkeys, Plan(2, "RUN%02d"), clock);
  EXPECT_EQ(monkeys[0]->m_strTag, "[RUN01]");
  EXPECT_EQ(monkeys[1]->m_hTarget, run2);
  EXPECT_EQ(windows.enumerations, 2);
}

TEST_F(RunControlTest, StartTypesBandThenModeThenDrawsTheCountdown) {
  clock.nowMs = 5000;
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  StartMonkeys(monkeys, Plan(2, "STN%d", true), clock);

  std::mt19937 reference(99);
  std::vector<FakeMonkeyOwner::Note> notes;
  for (const WindowHandle logger : {station1, station2}) {
    // A station draws band, mode and countdown together before the next station draws, so the
    // reference has to be called in this same order.
    const std::string band = kBands[reference() % 6];
    const std::string mode = kModes[reference() % 2];
    const int countdown = ReferenceRandomCountdown(reference);
    EXPECT_EQ(windows.Received(logger), band + "\r" + mode + "\r");
    // The countdown is in ticks of 150 ms: 100 ticks from 5000 would fall due at 5000 + 15000 =
    // 20000.
    EXPECT_EQ(monkeys[logger == station1 ? 0 : 1]->m_dueMs, clock.nowMs + countdown * 150);
    const std::string station = logger == station1 ? "STN1" : "STN2";
    notes.push_back({station, TypingEvent::Band, band});
    notes.push_back({station, TypingEvent::Mode, mode});
  }
  EXPECT_EQ(windows.pauses.size(), 4u);
  EXPECT_EQ(owner.notes, notes);
}

TEST_F(RunControlTest, StartReadsEachTitleOnceToFindTheLoggersItTypesInto) {
  // This window matches station 2 despite the added operator text, and it is opened before the
  // plain one, so it becomes the target.
  const WindowHandle withOperator = windows.Open("TL - Test [STN2 op:ABC]");
  windows.Open("TL - Test [STN2]");
  windows.Open("Unrelated");
  const WindowHandle first = OpenStation(1);
  const WindowHandle duplicate = OpenStation(1);
  StartMonkeys(monkeys, Plan(3, "STN%d", true), clock);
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
  StartMonkeys(monkeys, Plan(2, "STN%d", true), clock);
  EXPECT_EQ(windows.Received(station1).size(), windows.posts.size());
  EXPECT_EQ(windows.Received(elevated), "");
  std::vector<TypingEvent> station2;
  for (const auto& note : owner.notes) {
    if (note.station == "STN2") station2.push_back(note.event);
  }
  // One refusal for the band line and one for the mode line; station 2 still starts, only without
  // a target.
  EXPECT_EQ(station2, std::vector<TypingEvent>(2, TypingEvent::Refused));
  EXPECT_EQ(monkeys[1]->m_hTarget, 0u);
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"[STN1] Started...", "[STN2] Started..."}));
}

TEST_F(RunControlTest, TickStepsEveryMonkeyInStationOrder) {
  // Opening order and setup order both run against station order, so only a walk through the list
  // itself types for station 1 first.
  const WindowHandle station3 = OpenStation(3);
  const WindowHandle station1 = OpenStation(1);
  SetTyping(3, station3, "A");
  SetTyping(1, station1, "B");
  TickMonkeys(monkeys, clock);
  ASSERT_EQ(windows.posts.size(), 2u);
  EXPECT_EQ(windows.posts[0].first, station1);
  EXPECT_EQ(windows.posts[1].first, station3);
}

TEST_F(RunControlTest, ContactsDueInOnePassStartInTheOrderTheyFellDue) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  const WindowHandle station3 = OpenStation(3);
  for (Monkey* monkey : {monkeys[0].get(), monkeys[1].get(), monkeys[2].get()}) {
    monkey->m_nState = Monkey::Waiting;
  }
  // Station 2 fell due at 400 and takes the first callsign, A1. Stations 1 and 3 tie at 900 and
  // keep station order, taking B2 and C3. One pass types one key each, hence A, B and C.
  monkeys[0]->m_dueMs = 900;
  monkeys[1]->m_dueMs = 400;
  monkeys[2]->m_dueMs = 900;
  owner.callsigns = {"A1", "B2", "C3"};
  clock.nowMs = 1000;
  TickMonkeys(monkeys, clock);
  EXPECT_EQ(windows.Received(station2), "A");
  EXPECT_EQ(windows.Received(station1), "B");
  EXPECT_EQ(windows.Received(station3), "C");
}

TEST_F(RunControlTest, StopWithNobodyTypingTakesOnePassAndNoPause) {
  StartMonkeys(monkeys, Plan(50, "STN%d"), clock);
  // Waiting Monkeys go idle in the first pass, and a pause comes only between passes, so fifty of
  // them cost no wait.
  StopMonkeys(monkeys, windows, 150);
  EXPECT_TRUE(windows.pauses.empty());
  for (const auto& monkey : monkeys) EXPECT_EQ(monkey->m_nState, Monkey::Idle);
}

TEST_F(RunControlTest, StopLetsTypingMonkeysFinishTheirCallsigns) {
  const WindowHandle station1 = OpenStation(1);
  const WindowHandle station2 = OpenStation(2);
  // Station 1 has three keys left and station 2 has one. The first pass sends C and station 2's
  // Enter, the second the blank, the third station 1's Enter, so there are two pauses and station
  // 2 idles first.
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
  // With nothing pending there is no last key to wait for, so Stop has to end this state without
  // one. The closed logger of station 1 likewise ends its typing in the first pass.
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
  // Consecutive posts to one window collapse to one entry, so a line interrupted by keys to
  // another window would list its window twice.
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

// Two minutes of three stations at random pacing, every pass 150 ms apart: each note with the
// time of the pass that made it, "30150 STN2 contact K1ABC".
std::vector<std::string> Transcript(const MonkeyList& monkeys, FakeMonkeyOwner& owner,
                                    FakeSteadyClock& clock) {
  std::vector<std::string> transcript;
  // Index of the first note not yet copied, so each note is stamped once, with the clock of the
  // pass that has just made it.
  std::size_t noted = 0;
  auto take = [&] {
    for (; noted < owner.notes.size(); ++noted) {
      const auto& note = owner.notes[noted];
      transcript.push_back(std::to_string(clock.nowMs) + " " + note.station + " " +
                           std::string(TypingEventName(note.event)) + " " + note.text);
    }
  };
  // Notes made by Start are taken before the first pass, while the clock still shows the start
  // time, which gives the lines at 0.
  take();
  for (clock.nowMs = 150; clock.nowMs <= 120000; clock.nowMs += 150) {
    TickMonkeys(monkeys, clock);
    take();
  }
  return transcript;
}

TEST_F(RunControlTest, ContactOnlyTypesWhatTheSeedTypedBeforeMixesExisted) {
  // The seed 99 from SetUp, the order of these eight callsigns and the band and mode tables all
  // feed the transcript below; an added or moved draw can change whatever comes after it.
  owner.drawFrom = {"K1ABC", "DL1X", "JA1XYZ", "OH2BH", "VK2ABC", "G4ABC", "W1AW", "PY2XX"};
  std::vector<WindowHandle> loggers;
  for (int station = 1; station <= 3; ++station) loggers.push_back(OpenStation(station));
  StartMonkeys(monkeys, Plan(3, "STN%d", true), clock);
  // Recorded from the engine as it was before the action mix.
  const std::vector<std::string> recorded = {"0 STN1 band 20",
                                             "0 STN1 mode CW",
                                             "0 STN2 band 40",
                                             "0 STN2 mode CW",
                                             "0 STN3 band 40",
                                             "0 STN3 mode SSB",
                                             "14550 STN1 contact DL1X",
                                             "22050 STN3 contact W1AW",
                                             "25950 STN2 contact PY2XX",
                                             "28200 STN1 contact DL1X",
                                             "42150 STN2 contact G4ABC",
                                             "44850 STN3 contact W1AW",
                                             "50100 STN1 contact VK2ABC",
                                             "58950 STN2 contact JA1XYZ",
                                             "67500 STN1 contact VK2ABC",
                                             "67500 STN3 contact K1ABC",
                                             "75150 STN2 contact DL1X",
                                             "83550 STN2 contact PY2XX",
                                             "92100 STN3 contact JA1XYZ",
                                             "93900 STN1 contact OH2BH",
                                             "99600 STN1 contact G4ABC",
                                             "100800 STN2 contact VK2ABC",
                                             "114300 STN3 contact DL1X"};
  EXPECT_EQ(Transcript(monkeys, owner, clock), recorded);
  // And nothing but those lines reached the loggers.
  std::map<std::string, std::string> typed;
  for (const auto& note : owner.notes) {
    // A contact is typed as callsign, blank and Enter, so DL1X needs six keys, while a band or
    // mode is followed by Enter alone.
    typed[note.station] += note.text + (note.event == TypingEvent::Contact ? " \r" : "\r");
  }
  for (int station = 1; station <= 3; ++station) {
    EXPECT_EQ(windows.Received(loggers[station - 1]), typed["STN" + std::to_string(station)]);
  }
}

// Stop in the middle of each kind: the action is finished, one key a pass, and noted as it would
// have been.
struct StopCase {
  const char* name;
  ActionKind kind;
  // This also counts the keys sent, since each pass from the due time on sends one: 8 passes of
  // the corrected entry send JA2XYZ and two Backspaces.
  int passesBeforeStop;
  const char* received;  // after the stop
  std::vector<TypingEvent> notes;
};

// WithParamInterface adds the case to a fixture that brings its own SetUp. The seed set there is
// why the band comes out as 40 and the mode as SSB.
class RunControlStopTest : public RunControlTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RunControlStopTest, LetsTheActionFinish) {
  const StopCase& c = GetParam();
  const WindowHandle logger = OpenStation(1);
  StartOneWith(c.kind);
  clock.nowMs = monkeys[0]->m_dueMs;
  for (int pass = 0; pass < c.passesBeforeStop; ++pass, clock.nowMs += 150) {
    TickMonkeys(monkeys, clock);
  }
  // The corrected entry has 16 keys: JA2XYZ, four Backspaces that take it back to JA, then 1XYZ,
  // blank and Enter. With 8 sent before Stop, 8 remain and need 7 pauses. A case must leave at
  // least one key for Stop, or the unsigned subtraction below wraps around.
  const std::size_t posted = windows.posts.size();
  StopMonkeys(monkeys, windows, 150);
  EXPECT_EQ(windows.Received(logger), c.received);
  // One key a pass: a pause between every two keys of the rest.
  EXPECT_EQ(windows.pauses.size(), windows.posts.size() - posted - 1);
  std::vector<TypingEvent> notes;
  for (const auto& note : owner.notes) notes.push_back(note.event);
  EXPECT_EQ(notes, c.notes);
  EXPECT_EQ(monkeys[0]->m_nState, Monkey::Idle);
}

using enum TypingEvent;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, RunControlStopTest,
    testing::Values(
      StopCase{"Contact",            ActionKind::Contact,   2, "JA1XYZ \r",                    {Contact}},
      StopCase{"CorrectedBeforeSlip", ActionKind::Corrected, 1, "JA2XYZ\b\b\b\b1XYZ \r",          {Corrected, Contact}},
      StopCase{"CorrectedBackingUp", ActionKind::Corrected, 8, "JA2XYZ\b\b\b\b1XYZ \r",           {Corrected, Contact}},
      StopCase{"AbandonedTyping",    ActionKind::Abandoned, 1, "JA\b\b",             {Abandoned}},
      StopCase{"AbandonedEmptying",  ActionKind::Abandoned, 3, "JA\b\b",             {Abandoned}},
      StopCase{"Band",               ActionKind::Band,      1, "40\r",                          {Band}},
      StopCase{"Mode",               ActionKind::Mode,      1, "SSB\r",                          {Mode}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A refused post in the middle of each kind: the note names the action and what of its keys went
// out.
struct UndeliveredCase {
  const char* name;
  ActionKind kind;
  // The number of posts the logger accepts before it refuses: 3 lets JA1 through, and 0 refuses
  // the very first key.
  std::size_t refuseFrom;
  // A contact or corrected entry is named by its intended callsign alone, the others with their
  // kind in front. After "delivered=" come the keys that were sent, Backspaces included.
  const char* note;
};

class RunControlUndeliveredTest : public RunControlTest,
                                  public testing::WithParamInterface<UndeliveredCase> {};

TEST_P(RunControlUndeliveredTest, NotesWhatWentOut) {
  const UndeliveredCase& c = GetParam();
  const WindowHandle logger = OpenStation(1);
  StartOneWith(c.kind);
  windows.LimitPosts(logger, c.refuseFrom);
  clock.nowMs = monkeys[0]->m_dueMs;
  // Twenty passes are more than the 16 keys of the longest case, and their 3000 ms stay below the
  // shortest random delay, 33 ticks or 4950 ms, so a second action does not fall due.
  for (int pass = 0; pass < 20; ++pass, clock.nowMs += 150) TickMonkeys(monkeys, clock);
  const std::vector<FakeMonkeyOwner::Note> expected = {{"STN1", TypingEvent::Undelivered, c.note}};
  EXPECT_EQ(owner.notes, expected);
  EXPECT_EQ(owner.lines.back(), "[STN1] Target lost...");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, RunControlUndeliveredTest,
    testing::Values(
      UndeliveredCase{"Contact",   ActionKind::Contact,   3, "JA1XYZ;delivered=JA1"},
      UndeliveredCase{"Corrected", ActionKind::Corrected, 7, "JA1XYZ;delivered=JA2XYZ\b"},
      UndeliveredCase{"Abandoned", ActionKind::Abandoned, 3, "abandoned JA;delivered=JA\b"},
      UndeliveredCase{"Band",      ActionKind::Band,      1, "band 40;delivered=4"},
      UndeliveredCase{"Mode",      ActionKind::Mode,      0, "mode SSB;delivered="}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// Twenty minutes of five stations with every kind in the mix, passes 150 ms apart.
struct MixedRun {
  // Keys of the timed passes only: those typed by Start and by the closing Stop are left out here
  // but are part of received.
  std::vector<std::pair<std::int64_t, std::pair<WindowHandle, unsigned char>>> keys;  // with times
  std::vector<FakeMonkeyOwner::Note> notes;
  std::vector<std::string> received;  // by station
  int doubleTyped = 0;
  int startedLate = 0;
};

// Sets the global pacing and seed itself and builds its own fakes and Monkeys, so two calls with
// one seed begin from the same state and leave the fixture's objects alone.
MixedRun RunMixed(std::uint32_t seed, ExchangeKind exchange = ExchangeKind::None) {
  g_nTickMs = 150;
  g_nIntervalMs = 8000;
  SeedRandom(seed);
  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  owner.drawFrom = {"K1ABC", "DL1X", "JA1XYZ", "OH2BH", "VK2ABC", "G4ABC", "W1AW", "PY2XX"};
  owner.zones = {{"K1ABC", 5}, {"DL1X", 14}, {"JA1XYZ", 25}, {"OH2BH", 15}, {"VK2ABC", 30}};
  FakeSteadyClock clock;
  MonkeyList monkeys;
  std::vector<WindowHandle> loggers;
  for (int station = 1; station <= 5; ++station) {
    monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(station)));
    loggers.push_back(windows.Open("TL - Test [STN" + std::to_string(station) + "]"));
  }
  StartPlan plan = Plan(5, "STN%d", true);
  // Six shares that add up to 100, none of them zero, so no kind is shut out.
  plan.mix = {{40, 15, 15, 20, 5, 5}};
  plan.bands = kBands;
  plan.modes = kModes;
  plan.exchange = exchange;
  StartMonkeys(monkeys, plan, clock);
  MixedRun run;
  std::size_t posted = windows.posts.size();
  for (clock.nowMs = 150; clock.nowMs < 20 * 60000; clock.nowMs += 150) {
    for (const auto& monkey : monkeys) {
      // This is read before the pass. At 3000 a due time of 2850 counts as late, since the pass at
      // 2850 could have started it; 2851 does not.
      if (monkey->IsDue(clock.nowMs) && monkey->m_dueMs <= clock.nowMs - 150) ++run.startedLate;
    }
    TickMonkeys(monkeys, clock);
    std::set<WindowHandle> typedInto;
    for (; posted < windows.posts.size(); ++posted) {
      run.keys.push_back({clock.nowMs, windows.posts[posted]});
      if (!typedInto.insert(windows.posts[posted].first).second) ++run.doubleTyped;
    }
  }
  // Whatever is still being typed is finished, so every entry ends.
  StopMonkeys(monkeys, windows, 150);
  run.notes = owner.notes;
  for (const WindowHandle logger : loggers) run.received.push_back(windows.Received(logger));
  return run;
}

TEST_F(RunControlTest, AMixedRunIsRepeatableAndItsNotesSayWhatTheLoggersGot) {
  const MixedRun run = RunMixed(7);
  EXPECT_EQ(run.doubleTyped, 0);
  EXPECT_EQ(run.startedLate, 0);
  // The same seed: the same keys at the same times.
  EXPECT_EQ(RunMixed(7).keys, run.keys);

  // Each logger's keys, replayed as an entry line, give the lines the notes name, in order; an
  // abandoned entry gives none. Dupes repeat a callsign of the same band and mode.
  std::map<std::string, int> kinds;
  for (std::size_t station = 0; station < run.received.size(); ++station) {
    const std::string name = "STN" + std::to_string(station + 1);
    std::vector<std::string> entered;
    std::string entry;
    for (const char key : run.received[station]) {
      if (key == '\b') {
        ASSERT_FALSE(entry.empty());
        entry.pop_back();
      } else if (key == '\r') {
        // Contacts end in a blank before Enter, band and mode lines do not. Dropping that one
        // blank makes the entry equal to the callsign in the note.
        if (!entry.empty() && entry.back() == ' ') entry.pop_back();
        entered.push_back(entry);
        entry.clear();
      } else {
        entry += key;
      }
    }
    EXPECT_EQ(entry, "");
    std::vector<std::string> noted;
    std::string band;
    std::string mode;
    std::map<std::pair<std::string, std::string>, std::set<std::string>> contacts;
    std::string dupe;
    for (const auto& note : run.notes) {
      if (note.station != name) continue;
      ++kinds[std::string(TypingEventName(note.event))];
      switch (note.event) {
        case TypingEvent::Band:
          EXPECT_NE(note.text, band);
          band = note.text;
          noted.push_back(note.text);
          break;
        case TypingEvent::Mode:
          EXPECT_NE(note.text, mode);
          mode = note.text;
          noted.push_back(note.text);
          break;
        case TypingEvent::Dupe:
          // The callsign must already have been logged under the present band and mode. Nothing is
          // added to noted here, because the contact note that follows stands for the typed line.
          EXPECT_TRUE(contacts[std::make_pair(band, mode)].contains(note.text)) << note.text;
          dupe = note.text;
          break;
        case TypingEvent::Contact:
          // dupe is held from the Dupe note to the station's next Contact note, which must name
          // the same callsign; an ordinary contact finds it empty.
          if (!dupe.empty()) {
            EXPECT_EQ(note.text, dupe);
          }
          dupe.clear();
          contacts[{band, mode}].insert(note.text);
          noted.push_back(note.text);
          break;
        // Corrected and Abandoned add no line of their own: a corrected entry is covered by its
        // contact note, and an abandoned one is erased again.
        default: break;
      }
    }
    EXPECT_EQ(entered, noted) << name;
  }
  for (const char* kind : {"contact", "corrected", "abandoned", "dupe", "band", "mode"}) {
    EXPECT_GT(kinds[kind], 0) << kind;
  }
}

// Each logger's keys replayed as entry lines, Backspaces applied, the blank before Enter kept.
std::vector<std::vector<std::string>> EnteredLines(const MixedRun& run) {
  // The kept blank is what later tells a contact line from a band or mode line. An entry that
  // never got its Enter is dropped.
  std::vector<std::vector<std::string>> lines(run.received.size());
  for (std::size_t station = 0; station < run.received.size(); ++station) {
    std::string entry;
    for (const char key : run.received[station]) {
      if (key == '\b') {
        if (!entry.empty()) entry.pop_back();
      } else if (key == '\r') {
        lines[station].push_back(entry);
        entry.clear();
      } else {
        entry += key;
      }
    }
  }
  return lines;
}

// The zone exchange makes no draw: the same seed brings each station the same actions, each
// started when it falls due, each contact's entry longer by its exchange, and an exchange note just
// before each contact names the whole entry. Slips stay inside the callsign, and nothing is typed
// twice in a pass.
TEST_F(RunControlTest, AZoneRunTypesTheSameActionsAsOneWithoutAndNotesEachEntry) {
  const MixedRun plain = RunMixed(7);
  const MixedRun zone = RunMixed(7, ExchangeKind::Zone);
  EXPECT_EQ(zone.doubleTyped, 0);
  EXPECT_EQ(zone.startedLate, 0);

  // By station: a longer entry ends later, so the stations' notes interleave otherwise.
  std::map<std::string, std::vector<FakeMonkeyOwner::Note>> withoutExchange;
  std::map<std::string, std::vector<FakeMonkeyOwner::Note>> plainNotes;
  std::map<std::string, std::vector<std::string>> exchanges;
  for (std::size_t i = 0; i < zone.notes.size(); ++i) {
    const auto& note = zone.notes[i];
    if (note.event != TypingEvent::Exchange) {
      withoutExchange[note.station].push_back(note);
      continue;
    }
    // The following note is read by index, so an Exchange note in last place has to stop the test
    // here.
    ASSERT_LT(i + 1, zone.notes.size());
    const auto& contact = zone.notes[i + 1];
    EXPECT_EQ(contact.event, TypingEvent::Contact);
    EXPECT_EQ(note.text.substr(0, note.text.find(' ')), contact.text);
    exchanges[note.station].push_back(note.text);
  }
  for (const auto& note : plain.notes) plainNotes[note.station].push_back(note);
  EXPECT_EQ(withoutExchange, plainNotes);

  const auto plainLines = EnteredLines(plain);
  const auto zoneLines = EnteredLines(zone);
  std::size_t contacts = 0;
  for (std::size_t station = 0; station < zoneLines.size(); ++station) {
    const std::string name = "STN" + std::to_string(station + 1);
    ASSERT_EQ(zoneLines[station].size(), plainLines[station].size()) << name;
    std::size_t exchange = 0;
    for (std::size_t line = 0; line < zoneLines[station].size(); ++line) {
      const std::string& plainLine = plainLines[station][line];
      if (!plainLine.ends_with(' ')) {  // a band or mode
        EXPECT_EQ(zoneLines[station][line], plainLine);
        continue;
      }
      ASSERT_LT(exchange, exchanges[name].size());
      // Exchange notes are used up in step with the contact lines, while band and mode lines are
      // passed over; the check after the loop shows that none is left.
      EXPECT_EQ(zoneLines[station][line], exchanges[name][exchange++]);
      EXPECT_TRUE(zoneLines[station][line].starts_with(plainLine)) << zoneLines[station][line];
      ++contacts;
    }
    EXPECT_EQ(exchange, exchanges[name].size());
  }
  EXPECT_GT(contacts, 100u);
}

// How the passes of the timer come to the engine over a run.
enum class Passes {
  Exact,         // every 150 ms
  Coarse,        // every 156.25 ms: a 150 ms timer on a 15.625 ms clock interrupt
  RandomlyLate,  // 150 ms apart, each up to 140 ms late
  HeldUp,        // every 150 ms, but the process is held up for 2 s every 20 s
};

constexpr std::int64_t kHourMs = 3600 * 1000;

// The times of the passes in one hour from Start at 0.
std::vector<std::int64_t> PassTimes(Passes passes) {
  std::vector<std::int64_t> times;
  // The lateness has its own generator, so it takes no draws from the engine's. Even with it the
  // times keep rising, since two passes are at least 150 - 140 = 10 ms apart.
  std::mt19937 lateness(31337);
  std::int64_t previous = 0;
  for (std::int64_t k = 1;; ++k) {
    std::int64_t at = 0;
    switch (passes) {
      case Passes::Exact: at = k * 150; break;
      // Integer division drops the fraction: 156, 312, 468, then 625.
      case Passes::Coarse: at = k * 15625 / 100; break;
      case Passes::RandomlyLate: at = k * 150 + lateness() % 141; break;
      case Passes::HeldUp: {
        at = previous + 150;
        const std::int64_t inCycle = at % 20000;
        // After a pass at 9900 the next would come at 10050; that lies in the held-up stretch, so
        // it moves to 12000, and later passes count on from there.
        if (inCycle >= 10000 && inCycle < 12000) at += 12000 - inCycle;
        break;
      }
    }
    if (at >= kHourMs) return times;
    times.push_back(at);
    previous = at;
  }
}

const char* Name(Passes passes) {
  switch (passes) {
    case Passes::Exact: return "Exact";
    case Passes::Coarse: return "Coarse";
    case Passes::RandomlyLate: return "RandomlyLate";
    case Passes::HeldUp: return "HeldUp";
  }
  return "";
}

// What one simulated hour of 50 Monkeys gave.
struct Hour {
  std::map<std::string, int> contacts;         // by station
  std::vector<std::string> starts;             // "Typing" status lines, in order
  std::vector<FakeMonkeyOwner::Note> lineups;  // the bands and modes typed at Start
  // Passes in which some Monkey typed twice.
  int doubleTyped = 0;
  // Contacts that missed the first pass at or after their due time.
  int startedLate = 0;
};

// The mean delay is the middle of the tick range times 150: an interval of 30000 draws 180 to 219
// ticks, on average 199.5, which is 29925 ms.
struct RateCase {
  const char* name;
  int intervalMs;   // g_nIntervalMs of the rate item
  int meanDelayMs;  // the mean of its draw
};

class RunControlHourTest : public RunControlTest, public testing::WithParamInterface<RateCase> {
 protected:
  // Runs one hour from the same seed with fresh objects, so two calls within a test differ just in
  // the times of their passes.
  Hour Simulate(Passes passes) {
    g_nIntervalMs = GetParam().intervalMs;
    SeedRandom(2026);
    // Assigned in place, so the new Monkeys are again given the fixture's own objects. The old
    // Monkeys are dropped before anything is stepped.
    windows = FakeWindowSystem();
    owner = FakeMonkeyOwner();
    owner.drawFrom = {"K1ABC", "DL1X", "JA1XYZ", "OH2BH", "VK2ABC", "G4ABC", "W1AW", "PY2XX"};
    monkeys.clear();
    for (int station = 1; station <= 50; ++station) {
      monkeys.push_back(std::make_unique<Monkey>(owner, windows, "STN" + std::to_string(station)));
      OpenStation(station);
    }
    clock.nowMs = 0;
    StartMonkeys(monkeys, Plan(50, "STN%d", true), clock);

    Hour hour;
    // Copied before the first pass, while the notes hold nothing but the bands and modes from
    // Start.
    hour.lineups = owner.notes;
    std::int64_t previousMs = 0;
    for (const std::int64_t at : PassTimes(passes)) {
      clock.nowMs = at;
      for (const auto& monkey : monkeys) {
        // Due now, but neither due nor typing at the previous pass: nothing held it back then.
        if (monkey->IsDue(at) && monkey->m_dueMs <= previousMs) ++hour.startedLate;
      }
      const std::size_t postsBefore = windows.posts.size();
      TickMonkeys(monkeys, clock);
      std::set<WindowHandle> typedInto;
      for (std::size_t i = postsBefore; i < windows.posts.size(); ++i) {
        if (!typedInto.insert(windows.posts[i].first).second) {
          ++hour.doubleTyped;
          // One repeat is enough: passes are counted here, not keys.
          break;
        }
      }
      previousMs = at;
    }
    for (const auto& note : owner.notes) {
      if (note.event == TypingEvent::Contact) ++hour.contacts[note.station];
    }
    for (const auto& line : owner.lines) {
      if (line.find(" Typing ") != std::string::npos) hour.starts.push_back(line);
    }
    return hour;
  }
};

TEST_P(RunControlHourTest, KeepsTheRateAndTheDrawsWhateverThePasses) {
  const RateCase& rate = GetParam();
  // At a mean of 7875 ms an hour holds about 457 contacts, and one percent allows 4.6 either way.
  // Losing a second per contact would give about 406 and fail.
  const double expected = static_cast<double>(kHourMs) / rate.meanDelayMs;
  const Hour exact = Simulate(Passes::Exact);
  for (const Passes passes :
       {Passes::Exact, Passes::Coarse, Passes::RandomlyLate, Passes::HeldUp}) {
    SCOPED_TRACE(Name(passes));
    const Hour hour = passes == Passes::Exact ? exact : Simulate(passes);
    // A station enters the map with its first contact, so this demands at least one from each of
    // the fifty before the mean is taken.
    ASSERT_EQ(hour.contacts.size(), 50u);
    double total = 0;
    for (const auto& [station, contacts] : hour.contacts) total += contacts;
    EXPECT_NEAR(total / 50, expected, expected / 100);
    EXPECT_EQ(hour.doubleTyped, 0);
    EXPECT_EQ(hour.startedLate, 0);

    // The same seed: the same bands and modes, and the same callsigns for the same stations in
    // the same order, up to where the hour ends.
    EXPECT_EQ(hour.lineups, exact.lineups);
    const std::size_t common = std::min(hour.starts.size(), exact.starts.size());
    // The pass times shift where the hour cuts the run off, so the lists may differ in length by
    // up to 50, one start per Monkey; the part they share must be identical.
    EXPECT_GE(common + 50, std::max(hour.starts.size(), exact.starts.size()));
    EXPECT_TRUE(
        std::equal(hour.starts.begin(), hour.starts.begin() + common, exact.starts.begin()));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RateTable, RunControlHourTest,
    testing::Values(
//           name      interval  mean delay
    RateCase{"Random", 0,        17325},
    RateCase{"Q120",   30000,    29925},
    RateCase{"Q180",   20000,    19875},
    RateCase{"Q240",   15000,    14925},
    RateCase{"Q300",   12000,    11925},
    RateCase{"Q360",   10000,    9825},
    RateCase{"Q450",   8000,     7875}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
