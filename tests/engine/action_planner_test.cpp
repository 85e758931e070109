/*
 * Checks how an action is planned: the keys to type, the status text shown as it begins, and the
 * notes it yields once typed whole. A fake owner hands out callsigns and zones, and the planner's
 * band, mode and earlier entries are set by hand. Slips, dupes and serials come from a seeded
 * generator, so a change in the number or order of draws changes the expected texts. The tests
 * seed first, then call BeginRun, Plan and, for the notes, Typed.
 */
#include "engine/action_planner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/random.h"
#include "support/fake_monkey_owner.h"
#include "support/only_kind_mix.h"

// Found by argument-dependent lookup, beside the type.
void PrintTo(const PlannedNote& note, std::ostream* out) {
  *out << TypingEventName(note.event) << " " << note.text;
}

namespace {

constexpr std::array<const char*, 6> kBands = {"160", "80", "40", "20", "15", "10"};
// RTTY is missing here, yet one row has it as the present mode: the mode in use need not be among
// those the run may change to.
constexpr std::array<const char*, 2> kModes = {"SSB", "CW"};
constexpr std::int64_t kHourMs = 3'600'000;

using Notes = std::vector<PlannedNote>;
using K = ActionKind;
using X = ExchangeKind;
using enum TypingEvent;

// One action of each kind with each exchange: its keys, the Now column's text as it begins, and
// its notes once typed whole.
struct PlanCase {
  const char* name;
  ActionKind kind;
  ExchangeKind exchange;
  const char* mode;      // the present mode; empty: unknown
  const char* callsign;  // handed out by the owner
  // How long the run has lasted, which drives the serial: at 0 it is 1, and after 24 hours the
  // rows expect numbers in the thousands.
  std::int64_t runMs;
  std::string keys;
  const char* status;
  Notes notes;
};

void PrintTo(const PlanCase& row, std::ostream* out) { *out << row.name; }

class ActionPlannerTest : public testing::TestWithParam<PlanCase> {
 protected:
  // Seeding before each row keeps its draws the same whether it runs alone or after the others.
  void SetUp() override { SeedRandom(4711); }
  FakeMonkeyOwner owner;
  ActionPlanner planner;
};

TEST_P(ActionPlannerTest, PlansTheKeysTheStatusAndTheNotes) {
  const PlanCase& c = GetParam();
  planner.BeginRun(OnlyKindMix(c.kind), kBands, kModes, c.exchange);
  planner.m_band = "40";
  planner.m_mode = c.mode;
  // Entries are kept by band and mode, so they go under the pair in use. A dupe is taken from
  // here, which is why the Dupe rows type OH2BH and not the K1ABC that the owner offers.
  planner.m_entered[{"40", c.mode}].callsigns = {"DL1X", "OH2BH", "W1AW"};
  owner.callsigns = {c.callsign};
  // ZZ9ZZ is left out on purpose of the unknown zone row: its exchange is then the report 599
  // alone. Known zones are typed with two digits, 5 as 05.
  owner.zones = {{"K1ABC", 5}, {"JA1XYZ", 25}, {"DL1X", 14}, {"OH2BH", 15}, {"W1AW", 5}};
  const PlannedAction action = planner.Plan(c.kind, owner, c.runMs);
  EXPECT_EQ(action.keys, c.keys);
  // The status shows the callsign meant and not the keys: K1ABC while the slip K1ANC is being
  // typed, and the whole of JA1XYZ though only JA is typed and erased.
  EXPECT_EQ(StartStatus(action).callsign, c.status);
  // The order of the notes counts: a correction or dupe comes first, then the exchange, then the
  // contact.
  EXPECT_EQ(planner.Typed(action), c.notes);
}

// Backspaces as typed keys. In the corrected rows K1ANC and two of them leave K1A, and BC then
// completes K1ABC.
std::string Bs(int count) { return std::string(static_cast<std::size_t>(count), '\b'); }

// The draws are the seed's, as in the Monkey's own table: the slip, the dupe, the serial's rate.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, ActionPlannerTest, testing::Values(
  PlanCase{"ContactNone", K::Contact, X::None, "CW", "K1ABC", kHourMs,
           "K1ABC \r", "K1ABC",
           {{Contact, "K1ABC"}}},
  PlanCase{"ContactZoneCw", K::Contact, X::Zone, "CW", "K1ABC", kHourMs,
           "K1ABC 599 05\r", "K1ABC 599 05",
           {{Exchange, "K1ABC 599 05"}, {Contact, "K1ABC"}}},
  PlanCase{"ContactZoneRtty", K::Contact, X::Zone, "RTTY", "JA1XYZ", kHourMs,
           "JA1XYZ 599 25\r", "JA1XYZ 599 25",
           {{Exchange, "JA1XYZ 599 25"}, {Contact, "JA1XYZ"}}},
  PlanCase{"ContactZoneSsb", K::Contact, X::Zone, "SSB", "K1ABC", kHourMs,
           "K1ABC 59 05\r", "K1ABC 59 05",
           {{Exchange, "K1ABC 59 05"}, {Contact, "K1ABC"}}},
  PlanCase{"ContactZoneModeUnknown", K::Contact, X::Zone, "", "K1ABC", kHourMs,
           "K1ABC 599 05\r", "K1ABC 599 05",
           {{Exchange, "K1ABC 599 05"}, {Contact, "K1ABC"}}},
  PlanCase{"ContactZoneUnknown", K::Contact, X::Zone, "CW", "ZZ9ZZ", kHourMs,
           "ZZ9ZZ 599\r", "ZZ9ZZ 599",
           {{Exchange, "ZZ9ZZ 599"}, {Contact, "ZZ9ZZ"}}},
  PlanCase{"ContactSerialAtStart", K::Contact, X::Serial, "SSB", "K1ABC", 0,
           "K1ABC 59 1\r", "K1ABC 59 1",
           {{Exchange, "K1ABC 59 1"}, {Contact, "K1ABC"}}},
  PlanCase{"ContactSerial", K::Contact, X::Serial, "CW", "K1ABC", 24 * kHourMs,
           "K1ABC 599 3577\r", "K1ABC 599 3577",
           {{Exchange, "K1ABC 599 3577"}, {Contact, "K1ABC"}}},
  PlanCase{"CorrectedZone", K::Corrected, X::Zone, "CW", "K1ABC", kHourMs,
           "K1ANC" + Bs(2) + "BC 599 05\r", "K1ABC 599 05",
           {{Corrected, "K1ABC;slip=K1ANC"}, {Exchange, "K1ABC 599 05"}, {Contact, "K1ABC"}}},
  PlanCase{"CorrectedSerial", K::Corrected, X::Serial, "SSB", "K1ABC", 24 * kHourMs,
           "K1ANC" + Bs(2) + "BC 59 3313\r", "K1ABC 59 3313",
           {{Corrected, "K1ABC;slip=K1ANC"}, {Exchange, "K1ABC 59 3313"}, {Contact, "K1ABC"}}},
  PlanCase{"AbandonedInsideTheCallsign", K::Abandoned, X::Zone, "CW", "JA1XYZ", kHourMs,
           "JA" + Bs(2), "JA1XYZ",
           {{Abandoned, "JA"}}},
  PlanCase{"DupeZone", K::Dupe, X::Zone, "CW", "K1ABC", kHourMs,
           "OH2BH 599 15\r", "OH2BH 599 15",
           {{Dupe, "OH2BH"}, {Exchange, "OH2BH 599 15"}, {Contact, "OH2BH"}}},
  PlanCase{"DupeSerial", K::Dupe, X::Serial, "CW", "K1ABC", 24 * kHourMs,
           "OH2BH 599 1729\r", "OH2BH 599 1729",
           {{Dupe, "OH2BH"}, {Exchange, "OH2BH 599 1729"}, {Contact, "OH2BH"}}},
  PlanCase{"BandHasNoExchange", K::Band, X::Serial, "CW", "K1ABC", kHourMs,
           "15\r", "15",
           {{Band, "15"}}},
  PlanCase{"ModeHasNoExchange", K::Mode, X::Zone, "CW", "K1ABC", kHourMs,
           "SSB\r", "SSB",
           {{Mode, "SSB"}}}),
  [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A zone exchange makes no draw of its own, so a seed draws the same as without one; a serial
// makes one, after the kind's own.
TEST(ActionPlannerDrawsTest, OnlyTheSerialDraws) {
  std::vector<std::uint32_t> next;
  for (const ExchangeKind exchange : {X::None, X::Zone, X::Serial}) {
    // Seeded again for each exchange, so the three plans start from the same state and differ only
    // in the exchange.
    SeedRandom(99);
    FakeMonkeyOwner owner;
    owner.callsigns = {"K1ABC"};
    ActionPlanner planner;
    planner.BeginRun(OnlyKindMix(K::Corrected), kBands, kModes, exchange);
    planner.Plan(K::Corrected, owner, kHourMs);
    // The value drawn next shows how far the plan moved the generator: equal values mean that as
    // many draws were made, while a further draw shifts the sequence.
    next.push_back(NextRandom());
  }
  EXPECT_EQ(next[0], next[1]);
  EXPECT_NE(next[1], next[2]);
}

// A dupe is typed as a new contact would be: its serial is drawn afresh, not the one its callsign
// got before.
TEST(ActionPlannerDrawsTest, ADupeGetsAFreshSerial) {
  SeedRandom(7);
  FakeMonkeyOwner owner;
  ActionPlanner planner;
  planner.BeginRun({{50, 0, 0, 50, 0, 0}}, kBands, kModes, X::Serial);
  std::vector<std::string> dupes;
  for (int action = 0; action < 40; ++action) {
    owner.callsigns = {"K1ABC"};
    // The first action has to be a contact, since a dupe needs a callsign entered before it. The
    // 39 dupes that follow all repeat K1ABC, so their entries can differ only in the exchange.
    const PlannedAction planned = planner.Plan(action == 0 ? K::Contact : K::Dupe, owner, kHourMs);
    planner.Typed(planned);
    dupes.push_back(planned.entry);
  }
  // std::unique drops only equal neighbours, so the entries are sorted first.
  std::sort(dupes.begin(), dupes.end());
  // Two draws may give the same serial, so the test asks for more than 20 different entries out of
  // 40 and not for all of them. Dupes that kept their first serial would leave just one.
  EXPECT_GT(std::unique(dupes.begin(), dupes.end()) - dupes.begin(), 20);
}

}  // namespace
