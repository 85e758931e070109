#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/monkey.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_window_system.h"
#include "support/reference_draws.h"

namespace {

constexpr std::uint32_t kSeed = 4711;

// The countdown that NextDelayTicks gives first after SeedRandom(kSeed) with random pacing.
int FirstRandomDraw() {
  std::mt19937 reference(kSeed);
  return ReferenceRandomCountdown(reference);
}

class MonkeyTest : public testing::Test {
 protected:
  void SetUp() override {
    g_nTickMs = 150;
    g_nIntervalMs = 0;
    SeedRandom(kSeed);
  }

  // Waiting with its countdown run out: the next tick starts a contact.
  void DueForAContact() {
    monkey.m_nState = Monkey::Waiting;
    monkey.m_nCountdown = 0;
  }

  // Ticks once, then until the Monkey is back to Waiting or limit ticks have passed.
  void TickUntilWaitingAgain(int limit = 2000) {
    monkey.Tick();
    for (int i = 0; i < limit && monkey.m_nState != Monkey::Waiting; ++i) monkey.Tick();
  }

  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  Monkey monkey{owner, windows, "STN1"};
};

// The countdown a row expects after its tick: a number of ticks, or the fresh draw of a contact
// that started in that tick, less the ticks gone since.
struct Countdown {
  bool freshDraw = false;
  int ticks = 0;
};
constexpr Countdown Ticks(int ticks) { return {false, ticks}; }
constexpr Countdown FreshDrawLess(int ticksGone) { return {true, -ticksGone}; }

// One tick from a given situation, row by row through the Monkey's transitions.
struct TickCase {
  const char* name;
  Monkey::State state;
  int countdown;
  const char* pending;
  bool loggerOpen;
  std::optional<const char*> callsign;
  Monkey::State expectedState;
  Countdown expectedCountdown;
  const char* expectedPosts;
  const char* expectedPending;
  std::vector<std::string> expectedLines;
};

class MonkeyTickTest : public MonkeyTest, public testing::WithParamInterface<TickCase> {};

TEST_P(MonkeyTickTest, Transition) {
  const TickCase& c = GetParam();
  WindowHandle logger = 0;
  if (c.loggerOpen) {
    logger = windows.Open("TL - Contest [STN1]");
    monkey.m_hTarget = logger;
  } else {
    // A target that was found once and has since closed.
    monkey.m_hTarget = windows.Open("TL - Contest [STN1]");
    windows.Close(monkey.m_hTarget);
  }
  if (c.callsign) owner.callsigns.push_back(*c.callsign);
  monkey.m_nState = c.state;
  monkey.m_nCountdown = c.countdown;
  monkey.m_strPending = c.pending;

  monkey.Tick();

  EXPECT_EQ(monkey.m_nState, c.expectedState);
  const int drawn = c.expectedCountdown.freshDraw ? FirstRandomDraw() : 0;
  EXPECT_EQ(monkey.m_nCountdown, drawn + c.expectedCountdown.ticks);
  EXPECT_EQ(windows.Received(logger), c.expectedPosts);
  EXPECT_EQ(monkey.m_strPending, c.expectedPending);
  EXPECT_EQ(owner.lines, c.expectedLines);
  if (!c.loggerOpen) {
    EXPECT_EQ(monkey.m_hTarget, 0u);
  }
}

using M = Monkey;
constexpr auto kNoCallsign = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transitions, MonkeyTickTest,
    testing::Values(
//           name                                   state       count pending     logger callsign     -> state       countdown         posts   pending     lines
    TickCase{"IdleDoesNothing",                     M::Idle,    5,    "",         true,  "K1ABC",     M::Idle,    Ticks(5),          "",     "",         {}},
    TickCase{"WaitingCountsDown",                   M::Waiting, 5,    "",         true,  "K1ABC",     M::Waiting, Ticks(4),          "",     "",         {}},
    TickCase{"ContactStartsAndTypesInTheSameTick",  M::Waiting, 0,    "",         true,  "K1ABC",     M::Typing,  FreshDrawLess(1),  "K",    "1ABC \r", {"[STN1] Typing K1ABC..."}},
    TickCase{"OverdueCountdownStartsAContact",      M::Waiting, -7,   "",         true,  "DL1X",      M::Typing,  FreshDrawLess(1),  "D",    "L1X \r",  {"[STN1] Typing DL1X..."}},
    TickCase{"NoLoggerAtContactStart",              M::Waiting, 0,    "",         false, "K1ABC",     M::Waiting, FreshDrawLess(0),  "",     "",         {"[STN1] Target not found..."}},
    TickCase{"TypesOneCharacter",                   M::Typing,  12,   "1ABC \r", true,  kNoCallsign, M::Typing,  Ticks(11),         "1",    "ABC \r",  {}},
    TickCase{"CountdownRunsBelowZeroWhileTyping",   M::Typing,  0,    " \r",     true,  kNoCallsign, M::Typing,  Ticks(-1),         " ",    "\r",      {}},
    TickCase{"EnterEndsTheContact",                 M::Typing,  3,    "\r",      true,  kNoCallsign, M::Waiting, Ticks(2),          "\r",  "",         {"[STN1] Idling..."}},
    TickCase{"LoggerLostWhileTyping",               M::Typing,  9,    "ABC \r",  false, kNoCallsign, M::Waiting, Ticks(8),          "",     "",         {"[STN1] Target lost..."}},
    TickCase{"NothingPendingEndsTheContact",        M::Typing,  9,    "",         true,  kNoCallsign, M::Waiting, Ticks(8),          "",     "",         {}},
    TickCase{"ContactWithoutACallsignTypesNothing", M::Waiting, 0,    "",         true,  kNoCallsign, M::Waiting, FreshDrawLess(1),  "",     "",         {}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// What one contact leaves in its owner's notes, by when its logger closes.
struct NoteCase {
  const char* name;
  int closeAfterChars;  // -1: the logger stays open; 0: no logger at the contact's start
  std::vector<FakeMonkeyOwner::Note> expected;
};

class MonkeyNoteTest : public MonkeyTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(MonkeyNoteTest, OneContact) {
  const NoteCase& c = GetParam();
  const WindowHandle logger = c.closeAfterChars != 0 ? windows.Open("TL - Contest [STN1]") : 0;
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  for (int tick = 0; tick < 20 && owner.notes.empty(); ++tick) {
    if (windows.posts.size() == static_cast<std::size_t>(c.closeAfterChars)) windows.Close(logger);
    monkey.Tick();
  }
  EXPECT_EQ(owner.notes, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, MonkeyNoteTest,
    testing::Values(NoteCase{"Whole", -1, {{"STN1", TypingEvent::Contact, "K1ABC"}}},
                    NoteCase{"NotFound", 0, {{"STN1", TypingEvent::NotFound, ""}}},
                    NoteCase{"LostAfterTwoCharacters",
                             2,
                             {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1"}}},
                    NoteCase{"LostBeforeEnter",
                             6,
                             {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1ABC "}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MonkeyTest, ContactIsNotedWhenItsEnterHasBeenPosted) {
  windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"OH2BH"};
  DueForAContact();
  for (int tick = 0; tick < 6; ++tick) monkey.Tick();
  EXPECT_TRUE(owner.notes.empty());
  monkey.Tick();
  EXPECT_EQ(windows.posts.back().second, '\r');
  ASSERT_EQ(owner.notes.size(), 1u);
  EXPECT_EQ(owner.notes[0].text, "OH2BH");
}

TEST_F(MonkeyTest, NewMonkeyIsIdleWithItsTag) {
  EXPECT_EQ(monkey.m_strTag, "[STN1]");
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_TRUE(monkey.m_strStatus.empty());
  EXPECT_TRUE(monkey.m_strPending.empty());
}

TEST_F(MonkeyTest, ArmDrawsACountdownAndReportsStarted) {
  monkey.Arm();
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_EQ(monkey.m_nCountdown, FirstRandomDraw());
  EXPECT_EQ(owner.lines, std::vector<std::string>{"[STN1] Started..."});
  EXPECT_EQ(monkey.m_strStatus, "[STN1] Started...");
  EXPECT_EQ(windows.enumerations, 0);
}

TEST_F(MonkeyTest, FirstContactStartsOnTheTickAfterTheCountdownAndTakesLengthPlusTwoTicks) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"OH2BH"};
  monkey.Arm();
  monkey.m_nCountdown = 3;  // D0
  for (int tick = 1; tick <= 3; ++tick) monkey.Tick();
  EXPECT_TRUE(windows.posts.empty());

  std::string received;
  for (int tick = 0; tick < 7; ++tick) {
    monkey.Tick();
    received = windows.Received(logger);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(tick + 1));
  }
  EXPECT_EQ(received, "OH2BH \r");
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"[STN1] Started...", "[STN1] Typing OH2BH...",
                                                   "[STN1] Idling..."}));
}

TEST_F(MonkeyTest, NextContactStartsCountdownTicksAfterThePrevious) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1A", "K2B"};
  DueForAContact();
  monkey.Tick();  // the first contact starts and draws D
  const int d = monkey.m_nCountdown + 1;
  int ticks = 0;
  while (windows.Received(logger).size() < 6) {
    monkey.Tick();
    ++ticks;
  }
  // The second contact's first character goes out D ticks after the first contact's.
  EXPECT_EQ(ticks, d);
  EXPECT_EQ(windows.Received(logger), "K1A \rK");
}

TEST_F(MonkeyTest, CallsignLongerThanTheCountdownStartsTheNextContactAtOnce) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  const std::string longCall(300, 'W');
  owner.callsigns = {longCall, "K2B"};
  DueForAContact();
  monkey.Tick();
  for (std::size_t i = 1; i < longCall.size() + 2; ++i) monkey.Tick();
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_LT(monkey.m_nCountdown, 0);
  monkey.Tick();
  EXPECT_EQ(windows.Received(logger), longCall + " \rK");
}

TEST_F(MonkeyTest, WithoutALoggerTargetNotFoundRepeatsOncePerCountdown) {
  DueForAContact();
  monkey.Tick();
  const int d = monkey.m_nCountdown;
  for (int i = 0; i < d; ++i) monkey.Tick();
  EXPECT_EQ(owner.lines.size(), 1u);
  monkey.Tick();
  EXPECT_EQ(owner.lines, std::vector<std::string>(2, "[STN1] Target not found..."));
  EXPECT_EQ(windows.enumerations, 2);
  EXPECT_EQ(owner.callsignRequests, 0);
}

TEST_F(MonkeyTest, LoggerClosedWhileWaitingIsReplacedAtTheNextContact) {
  const WindowHandle first = windows.Open("TL - Contest [STN1]");
  monkey.m_hTarget = first;
  monkey.m_nState = Monkey::Waiting;
  monkey.m_nCountdown = 2;
  windows.Close(first);
  monkey.Tick();
  monkey.Tick();
  EXPECT_TRUE(owner.lines.empty());  // not noticed while waiting
  const WindowHandle second = windows.Open("TL - Contest [STN1 op:AL]");
  owner.callsigns = {"N2QQ"};
  monkey.Tick();
  EXPECT_EQ(monkey.m_hTarget, second);
  EXPECT_EQ(windows.Received(second), "N");
}

TEST_F(MonkeyTest, LoggerLostWhileTypingKeepsTheCountdownRunning) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"JA1XYZ"};
  DueForAContact();
  monkey.Tick();
  monkey.Tick();
  const int before = monkey.m_nCountdown;
  windows.Close(logger);
  monkey.Tick();
  EXPECT_EQ(owner.lines.back(), "[STN1] Target lost...");
  EXPECT_EQ(monkey.m_nCountdown, before - 1);
  EXPECT_EQ(windows.Received(logger), "JA");
}

TEST_F(MonkeyTest, BytesAboveSevenBitsArePostedAsTheirOwnValue) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"\xE9Z"};
  DueForAContact();
  TickUntilWaitingAgain();
  ASSERT_EQ(windows.posts.size(), 4u);
  EXPECT_EQ(windows.posts[0], std::make_pair(logger, static_cast<unsigned char>(0xE9)));
}

TEST_F(MonkeyTest, StoppingMidContactDropsThePendingText) {
  windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  monkey.Tick();
  monkey.MakeIdle();
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_TRUE(monkey.m_strPending.empty());
  EXPECT_EQ(owner.lines.size(), 1u);
}

TEST_F(MonkeyTest, ARateChangeAppliesFromTheNextDraw) {
  monkey.Arm();
  const int running = monkey.m_nCountdown;
  g_nIntervalMs = 8000;
  monkey.Tick();
  EXPECT_EQ(monkey.m_nCountdown, running - 1);
  monkey.m_nCountdown = 0;
  windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1A"};
  monkey.Tick();
  EXPECT_GE(monkey.m_nCountdown + 1, 33);
  EXPECT_LE(monkey.m_nCountdown + 1, 72);
}

}  // namespace

namespace {

using Note = FakeMonkeyOwner::Note;
using Lines = std::vector<std::string>;
using Notes = std::vector<Note>;

// One contact against a logger of a given integrity, with this program at medium.
struct IntegrityCase {
  const char* name;
  std::optional<IntegrityLevel> logger;  // nothing: its process cannot be opened
  Lines expectedLines;
  Notes expectedNotes;
  const char* expectedReceived;
};

class MonkeyIntegrityTest : public MonkeyTest, public testing::WithParamInterface<IntegrityCase> {};

TEST_P(MonkeyIntegrityTest, OneContact) {
  const IntegrityCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  windows.SetIntegrity(logger, c.logger);
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  TickUntilWaitingAgain();
  EXPECT_EQ(owner.lines, c.expectedLines);
  EXPECT_EQ(owner.notes, c.expectedNotes);
  EXPECT_EQ(windows.Received(logger), c.expectedReceived);
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
}

const Lines kTyped = {"[STN1] Typing K1ABC...", "[STN1] Idling..."};
const Notes kContact = {{"STN1", TypingEvent::Contact, "K1ABC"}};
const Lines kAdministrator = {"[STN1] Target runs as administrator..."};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Loggers, MonkeyIntegrityTest,
    testing::Values(
//                name          logger        -> lines           notes                                                                                          received
    IntegrityCase{"Higher",     0x3000,          kAdministrator, {{"STN1", TypingEvent::Refused, "the logger runs at high integrity, above this program's medium"}}, ""},
    IntegrityCase{"Unreadable", std::nullopt,    kAdministrator, {{"STN1", TypingEvent::Refused, "the logger's integrity level cannot be read"}},                   ""},
    IntegrityCase{"Equal",      0x2000,          kTyped,         kContact,                                                                                       "K1ABC \r"},
    IntegrityCase{"Lower",      0x1000,          kTyped,         kContact,                                                                                       "K1ABC \r"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(MonkeyTest, ARefusedLoggerIsCheckedAgainAtEachContactUntilItMayBeTypedInto) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  windows.SetIntegrity(logger, 0x3000);
  owner.callsigns = {"K1ABC"};
  for (int contact = 0; contact < 2; ++contact) {
    DueForAContact();
    TickUntilWaitingAgain();
  }
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_EQ(windows.integrityChecks, 2);
  EXPECT_EQ(owner.callsignRequests, 0);
  // The logger is restarted the ordinary way: the next contact finds it and types.
  windows.SetIntegrity(logger, 0x2000);
  DueForAContact();
  TickUntilWaitingAgain();
  EXPECT_EQ(monkey.m_hTarget, logger);
  EXPECT_EQ(windows.Received(logger), "K1ABC \r");
  EXPECT_EQ(owner.lines.back(), "[STN1] Idling...");
  // A known target is not checked again.
  owner.callsigns = {"N2QQ"};
  DueForAContact();
  TickUntilWaitingAgain();
  EXPECT_EQ(windows.integrityChecks, 3);
}

// One contact whose logger refuses posts from some character on: the entry ends as a lost one
// does, and the note says what was delivered.
struct RefusedPostCase {
  const char* name;
  std::size_t refuseFrom;  // the first character refused, counted from 0
  const char* expectedReceived;
  Notes expectedNotes;
};

class MonkeyRefusedPostTest : public MonkeyTest,
                              public testing::WithParamInterface<RefusedPostCase> {};

TEST_P(MonkeyRefusedPostTest, EndsTheEntryAndTheRunGoesOn) {
  const RefusedPostCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC", "N2QQ"};
  windows.LimitPosts(logger, c.refuseFrom);
  DueForAContact();
  TickUntilWaitingAgain();
  EXPECT_EQ(windows.Received(logger), c.expectedReceived);
  EXPECT_EQ(owner.notes, c.expectedNotes);
  EXPECT_EQ(owner.lines, (Lines{"[STN1] Typing K1ABC...", "[STN1] Target lost..."}));
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_TRUE(monkey.m_strPending.empty());
  EXPECT_EQ(windows.refusedPosts, 1);

  // The queue drains; the next contact finds the same logger again and types whole.
  windows.LimitPosts(logger, std::nullopt);
  DueForAContact();
  TickUntilWaitingAgain();
  EXPECT_EQ(windows.Received(logger), std::string(c.expectedReceived) + "N2QQ \r");
  EXPECT_EQ(owner.notes.back(), (Note{"STN1", TypingEvent::Contact, "N2QQ"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Posts, MonkeyRefusedPostTest,
    testing::Values(
//                  name               from  received   notes
    RefusedPostCase{"FirstCharacter",  0,    "",        {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered="}}},
    RefusedPostCase{"MidCallsign",     2,    "K1",      {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1"}}},
    RefusedPostCase{"TheBlank",        5,    "K1ABC",   {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1ABC"}}},
    RefusedPostCase{"Enter",           6,    "K1ABC ",  {{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1ABC "}}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(MonkeyTest, AHungLoggerIsReportedOnceAndSkippedUntilItAnswersAgain) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC", "N2QQ", "DL1X", "G3Y"};
  auto contact = [&] {
    DueForAContact();
    TickUntilWaitingAgain();
  };

  // It hangs after two characters of the first callsign.
  DueForAContact();
  monkey.Tick();
  monkey.Tick();
  windows.SetHung(logger, true);
  TickUntilWaitingAgain();
  contact();  // still hung: skipped, not reported again
  contact();
  windows.SetHung(logger, false);
  contact();  // answers again
  windows.SetHung(logger, true);
  contact();  // hangs anew: reported anew

  EXPECT_EQ(windows.Received(logger), "K1N2QQ \r");
  EXPECT_EQ(owner.lines, (Lines{"[STN1] Typing K1ABC...", "[STN1] Target not responding...",
                                "[STN1] Typing N2QQ...", "[STN1] Idling...",
                                "[STN1] Target not responding..."}));
  const Note skipped{"STN1", TypingEvent::Refused, "the logger is not responding"};
  EXPECT_EQ(owner.notes, (Notes{{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1"},
                                skipped,
                                skipped,
                                {"STN1", TypingEvent::Contact, "N2QQ"},
                                skipped}));
  // The hung logger stays the target: nothing searched the desktop again.
  EXPECT_EQ(monkey.m_hTarget, logger);
  EXPECT_EQ(windows.enumerations, 1);
  EXPECT_EQ(windows.refusedPosts, 0);
}

}  // namespace
