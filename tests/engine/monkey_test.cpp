/*
 * Drives a Monkey pass by pass on a hand-moved clock, with a fake owner supplying callsigns and
 * recording statuses and notes, and a fake window system recording posted characters. The tests
 * place the Monkey in a state, call Tick through Pass, and compare what was posted, reported,
 * noted and scheduled. Random draws repeat because the fixture seeds the generator before each
 * test, and expected delays come from a second generator with the same seed. Later sections cover
 * loggers that refuse or hang, each kind of action, and contact exchanges.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/action_mix.h"
#include "engine/monkey.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "support/fake_monkey_owner.h"
#include "support/fake_window_system.h"
#include "support/only_kind_mix.h"
#include "support/reference_draws.h"

namespace {

// The literal keys expected of corrected, abandoned, dupe and band actions follow from this seed,
// so another value means working out those rows again.
constexpr std::uint32_t kSeed = 4711;
constexpr int kTickMs = 150;

// The delay that NextDelayMs gives first after SeedRandom(kSeed) with random pacing.
std::int64_t FirstRandomDrawMs() {
  // A separate generator replays the first draw without using up one from the engine's own. The
  // countdown is in ticks, so a countdown of 10 would give 10 * 150 = 1500 ms.
  std::mt19937 reference(kSeed);
  return ReferenceRandomCountdown(reference) * kTickMs;
}

// Common ground for the tests below: a clock, the two fakes and one Monkey. Tests write the
// Monkey's fields directly to reach a situation without playing through everything before it.
class MonkeyTest : public testing::Test {
 protected:
  // The pacing values and the generator are shared by the whole process, so they are set again
  // before each test. Without this, the 8000 ms interval set by the rate change test would carry
  // over into whichever test runs next.
  void SetUp() override {
    g_nTickMs = kTickMs;
    g_nIntervalMs = 0;
    SeedRandom(kSeed);
  }

  // Waiting with a contact due now: the next pass starts it.
  void DueForAContact() {
    // Setting the state here instead of calling Arm reports no Started line and takes no random
    // draw. The draw made when the contact starts is therefore the seed's first, the one
    // FirstRandomDrawMs predicts.
    monkey.m_nState = Monkey::Waiting;
    monkey.m_dueMs = nowMs;
  }

  // One pass of the timer now, then the clock moves on by a tick.
  void Pass() {
    // Tick sees the time before the step, so after a Pass the time of that pass is nowMs -
    // kTickMs.
    monkey.Tick(nowMs);
    nowMs += kTickMs;
  }

  // Passes once, then until the Monkey is back to Waiting or limit passes have gone.
  void PassUntilWaitingAgain(int limit = 2000) {
    // The first pass is unconditional because the Monkey is normally Waiting already, which would
    // end the loop before the contact began. The limit stops a Monkey that never returns to
    // Waiting from hanging the test; reaching it raises no failure here, so callers check the
    // outcome themselves.
    Pass();
    for (int i = 0; i < limit && monkey.m_nState != Monkey::Waiting; ++i) Pass();
  }

  // Starts well above zero so that rows with a due time in the past stay positive: 60000 ms behind
  // is still 40000.
  std::int64_t nowMs = 100000;
  FakeWindowSystem windows;
  FakeMonkeyOwner owner;
  // Declared after the fakes because members are constructed in order and the Monkey is given both
  // of them.
  Monkey monkey{owner, windows, "STN1"};
};

// Where a row expects the next contact to be due after its pass.
enum class NextDue {
  Unchanged,        // as it was
  OneDrawAfterDue,  // the chain: a fresh draw after the contact that started was due
  OneDrawAfterNow,  // the chain moved to the present
};

// One pass at a given time from a given situation, row by row through the Monkey's transitions.
struct TickCase {
  // One row gives the situation before a single Tick and what must hold after it.
  const char* name;
  Monkey::State state;
  int dueInMs;  // when the next contact is due, from the time of the pass
  const char* pending;
  bool loggerOpen;
  // Without a value the owner's list stays empty, so a contact that asks for a callsign gets none.
  std::optional<const char*> callsign;
  Monkey::State expectedState;
  NextDue expectedDue;
  // Only what this one pass posted; characters typed before it are not replayed, so a row starting
  // with "ABC \r" pending expects "A" at most.
  const char* expectedPosts;
  const char* expectedPending;
  std::vector<std::string> expectedLines;
};

class MonkeyTickTest : public MonkeyTest, public testing::WithParamInterface<TickCase> {};

TEST_P(MonkeyTickTest, Transition) {
  const TickCase& c = GetParam();
  // Stays 0 in the rows without a logger, and Received(0) is then expected to be empty like their
  // expectedPosts.
  WindowHandle logger = 0;
  if (c.loggerOpen) {
    logger = windows.Open("TL - Contest [STN1]");
    monkey.m_hTarget = logger;
  } else {
    // A target that was found once and has since closed.
    monkey.m_hTarget = windows.Open("TL - Contest [STN1]");
    // The Monkey keeps a nonzero handle to a window that is gone, so the pass has to notice the
    // loss by itself and not by finding a zero target.
    windows.Close(monkey.m_hTarget);
  }
  if (c.callsign) owner.callsigns.push_back(*c.callsign);
  monkey.m_nState = c.state;
  // Kept apart from m_dueMs, which the pass may overwrite, so the checks can tell a chain
  // continued from the old due time from one restarted at the present. At 4000 ms late the draw is
  // added to 96000; at 60000 ms late it is added to 100000, not to 40000.
  const std::int64_t dueMs = nowMs + c.dueInMs;
  monkey.m_dueMs = dueMs;
  monkey.m_strPending = c.pending;

  monkey.Tick(nowMs);

  EXPECT_EQ(monkey.m_nState, c.expectedState);
  switch (c.expectedDue) {
    case NextDue::Unchanged: EXPECT_EQ(monkey.m_dueMs, dueMs); break;
    // The expected draw is the seed's first, so this also fails if anything else takes a random
    // number before the delay is drawn.
    case NextDue::OneDrawAfterDue: EXPECT_EQ(monkey.m_dueMs, dueMs + FirstRandomDrawMs()); break;
    case NextDue::OneDrawAfterNow: EXPECT_EQ(monkey.m_dueMs, nowMs + FirstRandomDrawMs()); break;
  }
  EXPECT_EQ(windows.Received(logger), c.expectedPosts);
  EXPECT_EQ(monkey.m_strPending, c.expectedPending);
  EXPECT_EQ(owner.lines, c.expectedLines);
  if (!c.loggerOpen) {
    // A dead handle must be dropped in the same pass, whether the Monkey was starting a contact or
    // typing, so that the next contact searches again.
    EXPECT_EQ(monkey.m_hTarget, 0u);
  }
}

using M = Monkey;
using D = NextDue;
constexpr auto kNoCallsign = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transitions, MonkeyTickTest,
    testing::Values(
//           name                                   state       due in  pending     logger callsign     -> state       next due            posts   pending     lines
    TickCase{"IdleDoesNothing",                     M::Idle,    -750,   "",         true,  "K1ABC",     M::Idle,    D::Unchanged,       "",     "",         {}},
    TickCase{"WaitingUntilItsContactIsDue",         M::Waiting, 1,      "",         true,  "K1ABC",     M::Waiting, D::Unchanged,       "",     "",         {}},
    TickCase{"ContactStartsAndTypesInTheSamePass",  M::Waiting, 0,      "",         true,  "K1ABC",     M::Typing,  D::OneDrawAfterDue, "K",    "1ABC \r", {"[STN1] Typing K1ABC..."}},
    TickCase{"LateContactKeepsItsChain",            M::Waiting, -4000,  "",         true,  "DL1X",      M::Typing,  D::OneDrawAfterDue, "D",    "L1X \r",  {"[STN1] Typing DL1X..."}},
    TickCase{"FarBehindMovesItsChainToNow",         M::Waiting, -60000, "",         true,  "DL1X",      M::Typing,  D::OneDrawAfterNow, "D",    "L1X \r",  {"[STN1] Typing DL1X..."}},
    TickCase{"NoLoggerAtContactStart",              M::Waiting, 0,      "",         false, "K1ABC",     M::Waiting, D::OneDrawAfterDue, "",     "",         {"[STN1] Target not found..."}},
    TickCase{"TypesOneCharacter",                   M::Typing,  1800,   "1ABC \r", true,  kNoCallsign, M::Typing,  D::Unchanged,       "1",    "ABC \r",  {}},
    TickCase{"TypesOnPastItsNextDueTime",           M::Typing,  -150,   " \r",     true,  kNoCallsign, M::Typing,  D::Unchanged,       " ",    "\r",      {}},
    TickCase{"EnterEndsTheContact",                 M::Typing,  450,    "\r",      true,  kNoCallsign, M::Waiting, D::Unchanged,       "\r",  "",         {"[STN1] Idling..."}},
    TickCase{"LoggerLostWhileTyping",               M::Typing,  1350,   "ABC \r",  false, kNoCallsign, M::Waiting, D::Unchanged,       "",     "",         {"[STN1] Target lost..."}},
    TickCase{"NothingPendingEndsTheContact",        M::Typing,  1350,   "",         true,  kNoCallsign, M::Waiting, D::Unchanged,       "",     "",         {}},
    TickCase{"ContactWithoutACallsignTypesNothing", M::Waiting, 0,      "",         true,  kNoCallsign, M::Waiting, D::OneDrawAfterDue, "",     "",         {}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// What one contact leaves in its owner's notes, by when its logger closes.
struct NoteCase {
  const char* name;
  int closeAfterChars;  // -1: the logger stays open; 0: no logger at the contact's start
  std::vector<FakeMonkeyOwner::Note> expected;
};

// Plays one contact of K1ABC up to its first note while the logger closes at a chosen point.
class MonkeyNoteTest : public MonkeyTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(MonkeyNoteTest, OneContact) {
  const NoteCase& c = GetParam();
  const WindowHandle logger = c.closeAfterChars != 0 ? windows.Open("TL - Contest [STN1]") : 0;
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  // Ends at the first note. A whole entry takes 7 passes, five letters, a blank and Enter, so 20
  // leaves room and still bounds a contact that never gets noted.
  for (int pass = 0; pass < 20 && owner.notes.empty(); ++pass) {
    // Closes before the pass, once the given number of characters has gone out: with 2, "K" and
    // "1" are posted and the third pass finds the window closed. The cast turns -1 into the
    // largest size_t, which the post count does not reach, so that logger stays open.
    if (windows.posts.size() == static_cast<std::size_t>(c.closeAfterChars)) windows.Close(logger);
    Pass();
  }
  EXPECT_EQ(owner.notes, c.expected);
}

// Both lost rows keep the full callsign and add the part that got through. The blank counts as
// delivered, so a loss just before Enter ends in "K1ABC " with its trailing blank.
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
  // Six passes post the five letters and the blank. The note must wait for the seventh, the Enter,
  // since until then the entry can still be lost.
  for (int pass = 0; pass < 6; ++pass) Pass();
  EXPECT_TRUE(owner.notes.empty());
  Pass();
  EXPECT_EQ(windows.posts.back().second, '\r');
  ASSERT_EQ(owner.notes.size(), 1u);
  EXPECT_EQ(owner.notes[0].text, "OH2BH");
}

TEST_F(MonkeyTest, NewMonkeyIsIdleWithItsTag) {
  EXPECT_EQ(monkey.m_strTag, "[STN1]");
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_TRUE(owner.statuses.empty());
  EXPECT_TRUE(monkey.m_strPending.empty());
  // An idle Monkey is not due at any clock value tried here, although no due time was ever set by
  // the test.
  EXPECT_FALSE(monkey.IsDue(nowMs));
}

TEST_F(MonkeyTest, ArmMakesTheFirstContactDueOneDrawLaterAndReportsStarted) {
  monkey.Arm(nowMs);
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_EQ(monkey.m_dueMs, nowMs + FirstRandomDrawMs());
  EXPECT_EQ(owner.lines, std::vector<std::string>{"[STN1] Started..."});
  EXPECT_EQ(owner.statuses,
            (std::vector<FakeMonkeyOwner::Status>{{"STN1", MonkeyStatusKind::Started, ""}}));
  // Arming does not look for the logger; the search is left to the start of a contact.
  EXPECT_EQ(windows.enumerations, 0);
}

TEST_F(MonkeyTest, FirstContactStartsAtThePassWhenItIsDueAndTypesOneCharacterAPass) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"OH2BH"};
  monkey.Arm(nowMs);
  // Replaces the drawn delay with exactly three ticks. The passes at 0, 150 and 300 ms are too
  // early and post nothing; the one at 450 ms meets the due time and types at once.
  monkey.m_dueMs = nowMs + 3 * kTickMs;
  for (int pass = 0; pass < 3; ++pass) Pass();
  EXPECT_TRUE(windows.posts.empty());

  std::string received;
  for (int pass = 0; pass < 7; ++pass) {
    Pass();
    received = windows.Received(logger);
    // Checked after each pass, so two characters in one pass or a pass without any fails at the
    // spot, which a comparison of the final text alone would miss.
    ASSERT_EQ(received.size(), static_cast<std::size_t>(pass + 1));
  }
  EXPECT_EQ(received, "OH2BH \r");
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"[STN1] Started...", "[STN1] Typing OH2BH...",
                                                   "[STN1] Idling..."}));
  ASSERT_EQ(owner.statuses.size(), 3u);
  EXPECT_EQ(owner.statuses[1],
            (FakeMonkeyOwner::Status{"STN1", MonkeyStatusKind::Typing, "OH2BH"}));
}

// Start times form a chain from due time to due time, so delays in starting do not add up over a
// run. Here the contact due at 100000 starts at 102000, and the next is still due at 100000 plus
// one draw.
TEST_F(MonkeyTest, ALateStartDoesNotPushTheNextContact) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1A", "K2B"};
  const std::int64_t firstDueMs = nowMs;
  DueForAContact();
  nowMs += 2000;  // a hold-up
  Pass();
  const std::int64_t secondDueMs = firstDueMs + FirstRandomDrawMs();
  EXPECT_EQ(monkey.m_dueMs, secondDueMs);
  while (windows.Received(logger).size() < 6) Pass();
  // The pass that typed the second contact's first character was the first at or after its due
  // time.
  const std::int64_t startedMs = nowMs - kTickMs;
  // The loop above stops at the sixth character, the first after the five of "K1A \r". The start
  // must fall within one tick of the due time: earlier would break the pacing, later would mean a
  // pass was missed.
  EXPECT_GE(startedMs, secondDueMs);
  EXPECT_LT(startedMs, secondDueMs + kTickMs);
  EXPECT_EQ(windows.Received(logger), "K1A \rK");
}

TEST_F(MonkeyTest, AContactDueWhileTypingStartsRightAfterTheEnter) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  // Long enough to outlast the drawn delay: 300 letters, a blank and Enter take 302 passes, or
  // 45300 ms.
  const std::string longCall(300, 'W');
  owner.callsigns = {longCall, "K2B"};
  DueForAContact();
  for (std::size_t i = 0; i < longCall.size() + 2; ++i) Pass();
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  // The due time passed during typing and was neither acted on nor moved, so the next pass starts
  // the second contact without any pause.
  EXPECT_LT(monkey.m_dueMs, nowMs);
  Pass();
  EXPECT_EQ(windows.Received(logger), longCall + " \rK");
}

// A failed search counts as a contact start: it draws the next due time and the Monkey waits for
// it, so the message does not repeat at each tick.
TEST_F(MonkeyTest, WithoutALoggerTargetNotFoundRepeatsOncePerDraw) {
  DueForAContact();
  Pass();
  const std::int64_t nextDueMs = monkey.m_dueMs;
  while (nowMs < nextDueMs) Pass();
  EXPECT_EQ(owner.lines.size(), 1u);
  Pass();
  EXPECT_EQ(owner.lines, std::vector<std::string>(2, "[STN1] Target not found..."));
  EXPECT_EQ(windows.enumerations, 2);
  // The logger is looked for before a callsign is requested, so contacts that find none use up no
  // callsigns.
  EXPECT_EQ(owner.callsignRequests, 0);
}

TEST_F(MonkeyTest, LoggerClosedWhileWaitingIsReplacedAtTheNextContact) {
  const WindowHandle first = windows.Open("TL - Contest [STN1]");
  monkey.m_hTarget = first;
  monkey.m_nState = Monkey::Waiting;
  // Due after two ticks, so the first two passes only wait and the third, with the new window
  // open, starts the contact.
  monkey.m_dueMs = nowMs + 2 * kTickMs;
  windows.Close(first);
  Pass();
  Pass();
  EXPECT_TRUE(owner.lines.empty());  // not noticed while waiting
  // The title carries more text after the station's name inside the brackets, and the window must
  // still be found for STN1.
  const WindowHandle second = windows.Open("TL - Contest [STN1 op:AL]");
  owner.callsigns = {"N2QQ"};
  Pass();
  EXPECT_EQ(monkey.m_hTarget, second);
  EXPECT_EQ(windows.Received(second), "N");
}

TEST_F(MonkeyTest, LoggerLostWhileTypingKeepsTheNextDueTime) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"JA1XYZ"};
  DueForAContact();
  Pass();
  Pass();
  // Read after the contact has started, when the next due time is already drawn. Losing the logger
  // must not draw again or move it.
  const std::int64_t dueMs = monkey.m_dueMs;
  windows.Close(logger);
  Pass();
  EXPECT_EQ(owner.lines.back(), "[STN1] Target lost...");
  EXPECT_EQ(monkey.m_dueMs, dueMs);
  EXPECT_EQ(windows.Received(logger), "JA");
}

TEST_F(MonkeyTest, BytesAboveSevenBitsArePostedAsTheirOwnValue) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  // The escape ends before Z, which is not a hex digit, so this is a two-byte callsign. Where char
  // is signed the first byte is negative, and widening it without going through unsigned char
  // would post a different value than 0xE9.
  owner.callsigns = {"\xE9Z"};
  DueForAContact();
  PassUntilWaitingAgain();
  // Two callsign bytes, the blank and Enter. It is an ASSERT because the next line reads the first
  // element.
  ASSERT_EQ(windows.posts.size(), 4u);
  EXPECT_EQ(windows.posts[0], std::make_pair(logger, static_cast<unsigned char>(0xE9)));
}

TEST_F(MonkeyTest, StoppingMidContactDropsThePendingText) {
  windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  Pass();
  monkey.MakeIdle();
  EXPECT_EQ(monkey.m_nState, Monkey::Idle);
  EXPECT_TRUE(monkey.m_strPending.empty());
  // The one line is Typing, from the contact's start; MakeIdle itself reports nothing.
  EXPECT_EQ(owner.lines.size(), 1u);
}

TEST_F(MonkeyTest, ARateChangeAppliesFromTheNextDraw) {
  monkey.Arm(nowMs);
  const std::int64_t dueMs = monkey.m_dueMs;
  // Changed after Arm has drawn the first delay, so that due time must stay as it is, and only the
  // draw made when the first contact starts uses the new interval.
  g_nIntervalMs = 8000;
  Pass();
  EXPECT_EQ(monkey.m_dueMs, dueMs);
  windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1A"};
  // Ticks at exactly the due time instead of passing up to it, so the difference checked below is
  // the drawn delay alone. The bounds are 33 * 150 = 4950 ms and 72 * 150 = 10800 ms around the
  // 8000 ms interval.
  monkey.Tick(dueMs);
  EXPECT_GE(monkey.m_dueMs - dueMs, 33 * kTickMs);
  EXPECT_LE(monkey.m_dueMs - dueMs, 72 * kTickMs);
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

// The level is checked before typing begins: a refused contact posts nothing and reports no Typing
// line, while an equal or lower level types as usual.
class MonkeyIntegrityTest : public MonkeyTest, public testing::WithParamInterface<IntegrityCase> {};

TEST_P(MonkeyIntegrityTest, OneContact) {
  const IntegrityCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  windows.SetIntegrity(logger, c.logger);
  owner.callsigns = {"K1ABC"};
  DueForAContact();
  PassUntilWaitingAgain();
  EXPECT_EQ(owner.lines, c.expectedLines);
  EXPECT_EQ(owner.notes, c.expectedNotes);
  EXPECT_EQ(windows.Received(logger), c.expectedReceived);
  // A refusal ends only this contact. The Monkey goes back to Waiting and tries again at the next
  // due time.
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
    PassUntilWaitingAgain();
  }
  // A refused window is not kept as the target, which is what makes each later contact find and
  // check it anew. Two contacts therefore mean two checks, and no callsign is taken for either.
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_EQ(windows.integrityChecks, 2);
  EXPECT_EQ(owner.callsignRequests, 0);
  // The logger is restarted the ordinary way: the next contact finds it and types.
  windows.SetIntegrity(logger, 0x2000);
  // K1ABC is still unused after both refusals, so this third contact types it. Its check is the
  // third, and the count must stay at 3 for the contact after it.
  DueForAContact();
  PassUntilWaitingAgain();
  EXPECT_EQ(monkey.m_hTarget, logger);
  EXPECT_EQ(windows.Received(logger), "K1ABC \r");
  EXPECT_EQ(owner.lines.back(), "[STN1] Idling...");
  // A known target is not checked again.
  owner.callsigns = {"N2QQ"};
  DueForAContact();
  PassUntilWaitingAgain();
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

// Covers a window that is still open but does not take a post, which the Monkey must treat as a
// lost target.
class MonkeyRefusedPostTest : public MonkeyTest,
                              public testing::WithParamInterface<RefusedPostCase> {};

TEST_P(MonkeyRefusedPostTest, EndsTheEntryAndTheRunGoesOn) {
  const RefusedPostCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  owner.callsigns = {"K1ABC", "N2QQ"};
  // The logger takes this many characters and refuses the next: with 2 it receives "K1" and
  // refuses "A".
  windows.LimitPosts(logger, c.refuseFrom);
  DueForAContact();
  PassUntilWaitingAgain();
  EXPECT_EQ(windows.Received(logger), c.expectedReceived);
  EXPECT_EQ(owner.notes, c.expectedNotes);
  EXPECT_EQ(owner.lines, (Lines{"[STN1] Typing K1ABC...", "[STN1] Target lost..."}));
  // The target is dropped although its window still exists, so the next contact searches and finds
  // the same one.
  EXPECT_EQ(monkey.m_hTarget, 0u);
  EXPECT_TRUE(monkey.m_strPending.empty());
  // The entry ends at the first refusal. A second attempt at the same character, or going on with
  // the rest of the text, would raise this count.
  EXPECT_EQ(windows.refusedPosts, 1);

  // The queue drains; the next contact finds the same logger again and types whole.
  windows.LimitPosts(logger, std::nullopt);
  DueForAContact();
  PassUntilWaitingAgain();
  // Received holds everything since the window opened, so the cut text stays in front. The cut
  // callsign is not typed again; the next contact takes a new one.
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
  // One contact from due to its end; a skipped one ends in its first pass.
  auto contact = [&] {
    DueForAContact();
    PassUntilWaitingAgain();
  };

  // It hangs after two characters of the first callsign.
  DueForAContact();
  Pass();
  Pass();
  // "K1" has gone out. The next pass finds the logger hung, notes the entry as undelivered and
  // reports the status once.
  windows.SetHung(logger, true);
  PassUntilWaitingAgain();
  // Skipped contacts are noted each time but add no status line, so a long hang does not fill the
  // log. They also take no callsign: the next one typed is N2QQ, the second in the list.
  contact();  // still hung: skipped, not reported again
  contact();
  windows.SetHung(logger, false);
  contact();  // answers again
  windows.SetHung(logger, true);
  // The answered contact in between resets the report, so this hang gives a second line.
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
  // A hung logger is recognised before anything is posted to it, so no post was even tried and
  // refused.
  EXPECT_EQ(windows.refusedPosts, 0);
}

}  // namespace

namespace {

using Note = FakeMonkeyOwner::Note;
using Lines = std::vector<std::string>;
using Notes = std::vector<Note>;

// The choices handed to BeginRun for band changes. With just two modes below, a change from SSB
// can only lead to CW, whatever is drawn.
constexpr std::array<const char*, 6> kBands = {"160", "80", "40", "20", "15", "10"};
constexpr std::array<const char*, 2> kModes = {"SSB", "CW"};

// One action of each kind from a due time to its end, pass by pass.
struct ActionCase {
  const char* name;
  ActionKind kind;
  const char* callsign;  // handed out by the owner
  const char* band;      // the present band and mode; empty: unknown
  const char* mode;
  std::vector<std::string> entered;  // earlier on the present band and mode
  std::string keys;                  // posted, one a pass
  Lines lines;
  Notes notes;
  const char* bandAfter;
  const char* modeAfter;
};

// Must stay in the namespace of ActionCase for GoogleTest to find it. It keeps the long rows out
// of failure messages.
void PrintTo(const ActionCase& row, std::ostream* out) { *out << row.name; }

// Runs one action of a single kind from start to end, including the kinds that fall back to a
// plain contact when they have nothing to work on.
class MonkeyActionTest : public MonkeyTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(MonkeyActionTest, TypesOneKeyAPassAndNotesAtTheEnd) {
  const ActionCase& c = GetParam();
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  monkey.BeginRun(OnlyKindMix(c.kind), kBands, kModes);
  // Set after BeginRun, since a new run drops the callsigns entered in the last one; entries
  // placed earlier would be lost. They are filed under band and mode together, so a dupe is drawn
  // from the present pair.
  monkey.m_plan.m_band = c.band;
  monkey.m_plan.m_mode = c.mode;
  if (!c.entered.empty()) monkey.m_plan.m_entered[{c.band, c.mode}].callsigns = c.entered;
  owner.callsigns = {c.callsign};
  DueForAContact();
  const std::int64_t dueMs = nowMs;
  std::string keys;
  // The first pass must run while the state is still Waiting; after that the loop follows the
  // typing. The 40 passes bound an action that never ends.
  for (int pass = 0; pass < 40 && (pass == 0 || monkey.m_nState == Monkey::Typing); ++pass) {
    Pass();
    const std::string received = windows.Received(logger);
    // Backspaces count as keys too: "K2AB", three Backspaces and "1ABC \r" make 13 passes. A pass
    // that only switched from typing to erasing without posting would fail here.
    ASSERT_EQ(received.size(), keys.size() + 1) << "one key a pass, pass " << pass;
    keys = received;
  }
  EXPECT_EQ(keys, c.keys);
  EXPECT_EQ(owner.lines, c.lines);
  EXPECT_EQ(owner.notes, c.notes);
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  // The kind is drawn after the delay, so the next due time is the one a contact would have.
  EXPECT_EQ(monkey.m_dueMs, dueMs + FirstRandomDrawMs());
  EXPECT_EQ(monkey.m_plan.m_band, c.bandAfter);
  EXPECT_EQ(monkey.m_plan.m_mode, c.modeAfter);
}

// A dupe repeats one of the latest callsigns entered on the band and mode, so a run of any length
// keeps no more of them; a new run keeps none of the last run's.
TEST_F(MonkeyTest, DupesComeFromTheLatestCallsignsEnteredAndANewRunStartsAfresh) {
  // Contacts and dupes at equal weight. Contacts use up the owner's callsigns and dupes refill
  // nothing, so the list runs empty only through contacts.
  const ActionMix contactsAndDupes{{50, 0, 0, 50, 0, 0}};
  const std::size_t kept = ActionPlanner::kDupeCallsigns;
  windows.Open("TL - Contest [STN1]");
  monkey.BeginRun(contactsAndDupes, kBands, kModes);
  monkey.m_plan.m_band = "40";
  monkey.m_plan.m_mode = "CW";
  // Fifty more than are kept, so the first fifty must have been pushed out by the end.
  const std::size_t entered = kept + 50;
  // Appended, not "C" + ...: mingw's GCC 12 takes that for an overlapping copy.
  const auto call = [](std::size_t i) { return std::string("C").append(std::to_string(i)); };
  for (std::size_t i = 0; i < entered; ++i) owner.callsigns.push_back(call(i));
  // Dupes take no callsign from the owner, so the number of actions needed depends on the draws.
  // The limit bounds the loop, and the ASSERT after it makes sure every callsign was really
  // entered.
  for (int action = 0; action < 4000 && !owner.callsigns.empty(); ++action) {
    DueForAContact();
    PassUntilWaitingAgain();
  }
  ASSERT_TRUE(owner.callsigns.empty());
  const std::vector<std::string>& pool = monkey.m_plan.m_entered.at({"40", "CW"}).callsigns;
  std::set<std::string> latest;
  for (std::size_t i = entered - kept; i < entered; ++i) latest.insert(call(i));
  // Compared as sets, so the order in which the pool holds its callsigns is left open.
  EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()), latest);
  // The storage itself must not grow past the limit, which a check of the size alone would not
  // show.
  EXPECT_EQ(pool.capacity(), kept);
  std::size_t dupes = 0;
  for (const Note& note : owner.notes) dupes += note.event == TypingEvent::Dupe ? 1 : 0;
  EXPECT_GT(dupes, 0u);

  monkey.BeginRun(contactsAndDupes, kBands, kModes);
  monkey.m_plan.m_band = "40";
  monkey.m_plan.m_mode = "CW";
  // Whichever kind is drawn first, the pool of the new run is empty, and a dupe without candidates
  // becomes a contact. This callsign is entered either way and must then be alone in the pool.
  owner.callsigns = {call(entered - 1)};
  DueForAContact();
  PassUntilWaitingAgain();
  EXPECT_EQ(monkey.m_plan.m_entered.at({"40", "CW"}).callsigns,
            std::vector<std::string>{call(entered - 1)});
}

// Over many seeds, a corrected entry's slip is one key beside the right one, noticed 1 to 3
// characters later or at the end of the callsign, and its Backspaces take back exactly the slip's
// tail; an abandoned one types 2 to n-1 characters and takes them all back.
TEST_F(MonkeyTest, SlipsAndAbandonedEntriesKeepTheirBoundsOverManySeeds) {
  const std::string callsign = "VK2ABC";
  // Neighbours count only within a row, left or right. Characters found in no row, such as '/' and
  // '-', have no neighbour and cannot slip.
  const std::array<std::string_view, 4> rows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  auto beside = [&](char right, char wrong) {
    for (const std::string_view row : rows) {
      const std::size_t at = row.find(right);
      if (at != std::string_view::npos) {
        // The index checks keep the ends of a row from reading outside it: 'Q' has only 'W' beside
        // it, and 'M' only 'N'.
        return (at > 0 && row[at - 1] == wrong) || (at + 1 < row.size() && row[at + 1] == wrong);
      }
    }
    return false;
  };
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  std::set<std::size_t> places;
  std::set<std::size_t> lengths;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    for (const ActionKind kind : {ActionKind::Corrected, ActionKind::Abandoned}) {
      SeedRandom(seed);
      monkey.BeginRun(OnlyKindMix(kind), kBands, kModes);
      // Callsigns, notes and posts start over for each seed and kind, so the keys read below
      // belong to this one entry.
      owner.callsigns = {callsign};
      owner.notes.clear();
      windows.posts.clear();
      DueForAContact();
      PassUntilWaitingAgain();
      const std::string keys = windows.Received(logger);
      // The index of the first Backspace equals the number of characters typed before it.
      const std::size_t typed = keys.find('\b');
      ASSERT_NE(typed, std::string::npos);
      // Length of the run of Backspaces. An abandoned entry ends with them, so no other key
      // follows and the run reaches to the end of the keys.
      const std::size_t erased = keys.find_first_not_of('\b', typed) == std::string::npos
                                     ? keys.size() - typed
                                     : keys.find_first_not_of('\b', typed) - typed;
      const std::string entry = keys.substr(0, typed);
      if (kind == ActionKind::Abandoned) {
        // As many Backspaces as characters and nothing after them, so no Enter sends the partial
        // callsign.
        EXPECT_EQ(keys, entry + std::string(entry.size(), '\b'));
        EXPECT_TRUE(callsign.starts_with(entry));
        EXPECT_GE(entry.size(), 2u);
        EXPECT_LT(entry.size(), callsign.size());
        lengths.insert(entry.size());
        continue;
      }
      // Erasing goes back to the wrong key and no further, which gives its place. For K1ABC typed
      // as "K2AB" with 3 Backspaces it is 4 - 3 = 1, the '2' typed for '1'.
      const std::size_t place = entry.size() - erased;
      places.insert(place);
      EXPECT_EQ(entry.substr(0, place), callsign.substr(0, place));
      EXPECT_TRUE(beside(callsign[place], entry[place])) << entry;
      // After the wrong key, typing went on correctly until the slip was noticed: in "K2AB" the
      // "AB" matches the callsign from index 2.
      EXPECT_EQ(entry.substr(place + 1), callsign.substr(place + 1, erased - 1));
      // A slip is erased together with at least one later character, unless it fell on the last
      // character, where nothing follows. The upper bound of 4 is the slip plus three more.
      EXPECT_TRUE(erased >= 2 || place + 1 == callsign.size()) << entry;
      EXPECT_LE(erased, 4u);
      EXPECT_EQ(keys.substr(typed + erased), callsign.substr(place) + " \r");
      EXPECT_EQ(owner.notes.front().text, callsign + ";slip=" + entry);
    }
  }
  EXPECT_EQ(places.size(), callsign.size());  // every place can slip
  // Abandoning a six-character callsign must give each length from 2 to 5 over the seeds, so
  // neither end of the range goes unused.
  EXPECT_EQ(lengths, (std::set<std::size_t>{2, 3, 4, 5}));
}

const std::string kBs(1, '\b');
// The cast matches the string constructor's unsigned count, so the argument must not be negative.
std::string Bs(int count) { return std::string(static_cast<std::size_t>(count), '\b'); }

using K = ActionKind;
constexpr auto kCorrectedNote = TypingEvent::Corrected;
constexpr auto kContactNote = TypingEvent::Contact;

// The draws are the seed's: where the slip falls, the key beside, when it is noticed, how much of
// an abandoned callsign is typed, which dupe, band or mode.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, MonkeyActionTest,
    testing::Values(
      ActionCase{"Contact", K::Contact, "K1ABC", "40", "CW", {},
                 "K1ABC \r",
                 {"[STN1] Typing K1ABC...", "[STN1] Idling..."},
                 {{"STN1", kContactNote, "K1ABC"}}, "40", "CW"},
      ActionCase{"Corrected", K::Corrected, "K1ABC", "", "", {},
                 "K2AB" + Bs(3) + "1ABC \r",
                 {"[STN1] Typing K1ABC...", "[STN1] Correcting K1ABC...", "[STN1] Idling..."},
                 {{"STN1", kCorrectedNote, "K1ABC;slip=K2AB"}, {"STN1", kContactNote, "K1ABC"}}, "", ""},
      ActionCase{"CorrectedAtTheStart", K::Corrected, "JA1XYZ", "", "", {},
                 "KA1" + Bs(3) + "JA1XYZ \r",
                 {"[STN1] Typing JA1XYZ...", "[STN1] Correcting JA1XYZ...", "[STN1] Idling..."},
                 {{"STN1", kCorrectedNote, "JA1XYZ;slip=KA1"}, {"STN1", kContactNote, "JA1XYZ"}}, "", ""},
      ActionCase{"CorrectedNoticedAtTheEnd", K::Corrected, "--Q", "", "", {},
                 "--W" + kBs + "Q \r",
                 {"[STN1] Typing --Q...", "[STN1] Correcting --Q...", "[STN1] Idling..."},
                 {{"STN1", kCorrectedNote, "--Q;slip=--W"}, {"STN1", kContactNote, "--Q"}}, "", ""},
      ActionCase{"NothingToSlipOnIsAContact", K::Corrected, "/-/", "", "", {},
                 "/-/ \r",
                 {"[STN1] Typing /-/...", "[STN1] Idling..."},
                 {{"STN1", kContactNote, "/-/"}}, "", ""},
      ActionCase{"Abandoned", K::Abandoned, "JA1XYZ", "", "", {},
                 "JA1X" + Bs(4),
                 {"[STN1] Typing JA1XYZ...", "[STN1] Abandoning JA1XYZ...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Abandoned, "JA1X"}}, "", ""},
      ActionCase{"AbandonedShortest", K::Abandoned, "W1A", "", "", {},
                 "W1" + Bs(2),
                 {"[STN1] Typing W1A...", "[STN1] Abandoning W1A...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Abandoned, "W1"}}, "", ""},
      ActionCase{"TooShortToAbandon", K::Abandoned, "K1", "", "", {},
                 "K1 \r",
                 {"[STN1] Typing K1...", "[STN1] Idling..."},
                 {{"STN1", kContactNote, "K1"}}, "", ""},
      ActionCase{"Dupe", K::Dupe, "K1ABC", "40", "CW", {"DL1X", "OH2BH", "W1AW"},
                 "DL1X \r",
                 {"[STN1] Typing DL1X...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Dupe, "DL1X"}, {"STN1", kContactNote, "DL1X"}}, "40", "CW"},
      ActionCase{"NoDupeYetIsAContact", K::Dupe, "K1ABC", "40", "CW", {},
                 "K1ABC \r",
                 {"[STN1] Typing K1ABC...", "[STN1] Idling..."},
                 {{"STN1", kContactNote, "K1ABC"}}, "40", "CW"},
      ActionCase{"Band", K::Band, "K1ABC", "40", "CW", {},
                 "80\r",
                 {"[STN1] QSY 80...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Band, "80"}}, "80", "CW"},
      ActionCase{"BandFromUnknown", K::Band, "K1ABC", "", "", {},
                 "160\r",
                 {"[STN1] QSY 160...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Band, "160"}}, "160", ""},
      ActionCase{"Mode", K::Mode, "K1ABC", "40", "SSB", {},
                 "CW\r",
                 {"[STN1] Mode CW...", "[STN1] Idling..."},
                 {{"STN1", TypingEvent::Mode, "CW"}}, "40", "CW"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace

namespace {

using Note = FakeMonkeyOwner::Note;
using Lines = std::vector<std::string>;
using Notes = std::vector<Note>;

constexpr std::array<const char*, 2> kExchangeModes = {"SSB", "CW"};

// A contact with the zone exchange, one key a pass: the status names the whole entry, as the
// board's Now column shows it, and the exchange's note comes with the contact's at the Enter.
TEST_F(MonkeyTest, AnExchangeIsTypedOneKeyAPassAndNotedJustBeforeItsContact) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  // With a default mix and no bands, the action is expected to be a plain contact, now carrying
  // the zone exchange.
  monkey.BeginRun(ActionMix{}, {}, kExchangeModes, ExchangeKind::Zone);
  // A known phone mode gives the report 59; with the mode unknown it would be 599.
  monkey.m_plan.m_mode = "SSB";
  owner.callsigns = {"K1ABC"};
  owner.zones = {{"K1ABC", 5}};
  DueForAContact();
  // The exchange takes the place of the trailing blank of a plain contact: Enter follows the zone
  // directly. That makes 12 keys, so 12 passes.
  const std::string entry = "K1ABC 59 05\r";
  for (std::size_t pass = 0; pass < entry.size(); ++pass) {
    // Checked before each pass, the last one included, so both notes can only come from the pass
    // that posts Enter.
    EXPECT_EQ(owner.notes.size(), 0u);
    Pass();
    EXPECT_EQ(windows.Received(logger), entry.substr(0, pass + 1));
  }
  EXPECT_EQ(monkey.m_nState, Monkey::Waiting);
  EXPECT_EQ(owner.lines, (Lines{"[STN1] Typing K1ABC 59 05...", "[STN1] Idling..."}));
  EXPECT_EQ(owner.statuses[0].callsign, "K1ABC 59 05");
  EXPECT_EQ(owner.notes, (Notes{{"STN1", TypingEvent::Exchange, "K1ABC 59 05"},
                                {"STN1", TypingEvent::Contact, "K1ABC"}}));
}

// A logger lost inside the exchange: the note names the callsign and what of the entry went out.
TEST_F(MonkeyTest, AnEntryCutInsideItsExchangeIsNotedUndelivered) {
  const WindowHandle logger = windows.Open("TL - Contest [STN1]");
  monkey.BeginRun(ActionMix{}, {}, kExchangeModes, ExchangeKind::Zone);
  owner.callsigns = {"K1ABC"};
  owner.zones = {{"K1ABC", 5}};
  // Nine characters are exactly "K1ABC 599"; the blank before the zone is the first one refused.
  // No mode was set, hence the report 599.
  windows.LimitPosts(logger, 9);
  DueForAContact();
  PassUntilWaitingAgain();
  // A cut entry gets this single note: neither the exchange nor the contact is noted, because its
  // Enter was never posted.
  EXPECT_EQ(owner.notes, (Notes{{"STN1", TypingEvent::Undelivered, "K1ABC;delivered=K1ABC 599"}}));
}

}  // namespace
