#include "replay/station_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

struct Typed {
  std::int64_t dueMs;
  std::string band, mode, call, exchange;
  bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& typed, std::ostream* out) {
  *out << typed.dueMs << " " << typed.band << " " << typed.mode << " " << typed.call << " "
       << typed.exchange;
}

std::vector<Typed> ReadAll(ContactScript& script) {
  std::vector<Typed> typed;
  while (const auto next = script.Next()) {
    typed.push_back({next->dueMs, std::string(next->band), std::string(next->mode),
                     std::string(next->call), std::string(next->exchange)});
    script.Advance();
  }
  script.Advance();  // past the end: stays there
  EXPECT_FALSE(script.Next());
  return typed;
}

TEST(StationScriptTest, EachStationReadsItsOwnContactsInDueOrderWithWhatWasLogged) {
  // By band: 40 m is the first station, 20 m the second; the first minute's two 20 m contacts
  // are spread over it.
  const std::vector<ReplayLog> logs = {
      Log("a.log", {Contact("20", LogMinute(13, 0), "K1A", {"599", "5"}),
                    Contact("40", LogMinute(13, 0), "K2B", {"599", "14"}),
                    Contact("20", LogMinute(13, 0), "K3C", {"59", "3"}, std::nullopt, "SSB"),
                    Contact("40", LogMinute(13, 2), "K4D", {"599", "4"})})};
  std::string error;
  std::vector<std::string> warnings;
  const auto plan = PlanReplay(logs, ReplayPace{}, "STN%d", error, warnings);
  ASSERT_TRUE(plan) << error;
  ASSERT_EQ(plan->stations.size(), 2u);
  StationScript forty(*plan, 0);
  StationScript twenty(*plan, 1);
  EXPECT_EQ(ReadAll(forty), (std::vector<Typed>{{0, "40", "CW", "K2B", "599 14"},
                                                {120'000, "40", "CW", "K4D", "599 4"}}));
  EXPECT_EQ(ReadAll(twenty), (std::vector<Typed>{{0, "20", "CW", "K1A", "599 5"},
                                                 {30'000, "20", "SSB", "K3C", "59 3"}}));
  // Without the exchange: the same contacts, the callsign alone.
  StationScript fortyCallsOnly(*plan, 0, false);
  EXPECT_EQ(ReadAll(fortyCallsOnly),
            (std::vector<Typed>{{0, "40", "CW", "K2B", ""}, {120'000, "40", "CW", "K4D", ""}}));
  // A station beyond the plan's has nothing to type.
  StationScript none(*plan, 7);
  EXPECT_FALSE(none.Next());
}

}  // namespace
