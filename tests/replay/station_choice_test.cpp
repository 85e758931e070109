/*
 * Checks how the contacts of a log are shared out among stations. ParseStationChoice turns the
 * user's text into a rule or a band table, and AssignStations applies that choice to a log,
 * numbering from a given first station. BandRank decides which band gets the lower number, and
 * StationNumberOf turns a table's station names back into numbers. The limit of 50 stations
 * applies to names in a table and to numbers given out by a rule.
 */
#include "replay/station_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_fixture.h"

namespace {

struct ParseCase {
  const char* text;
  std::optional<StationRule> rule;  // nothing: refused
  std::vector<std::pair<std::string, std::string>> table;
};

// Bands are brought to one spelling before they are stored or compared: "160m" becomes "160" and
// "1.2g" becomes "1.2G", while "10G" and "10m" stay different bands. Two bands may share a
// station, but a band may appear once, so "160=STN1,160m=STN2" is refused.
TEST(StationChoiceTest, ParsesRulesAndTables) {
  // clang-format off
  const std::vector<ParseCase> cases = {
      {"band", StationRule::Band, {}},
      {"TX", StationRule::Transmitter, {}},
      {"One", StationRule::One, {}},
      {"160=STN1,80=STN2,40=STN3", StationRule::Table, {{"160", "STN1"}, {"80", "STN2"}, {"40", "STN3"}}},
      {"160m=STN1, 2M = STN2", StationRule::Table, {{"160", "STN1"}, {"2", "STN2"}}},
      {"1.2g=STN1,light=STN1,10G=STN2,10m=STN3", StationRule::Table,
       {{"1.2G", "STN1"}, {"LIGHT", "STN1"}, {"10G", "STN2"}, {"10", "STN3"}}},
      {"", std::nullopt, {}},
      {"bands", std::nullopt, {}},
      {"11=STN1", std::nullopt, {}},
      {"432m=STN1", std::nullopt, {}},
      {"160=STN1,", std::nullopt, {}},
      {"160=", std::nullopt, {}},
      {"160=STN1,160m=STN2", std::nullopt, {}},
  };
  // clang-format on
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const std::optional<StationChoice> choice = ParseStationChoice(c.text, problem);
    // Once both agree, a present choice means that the expected rule is present too, so it can be
    // dereferenced below.
    ASSERT_EQ(choice.has_value(), c.rule.has_value());
    if (!choice) {
      // A refusal must give some reason; its wording is not fixed here.
      EXPECT_FALSE(problem.empty());
      continue;
    }
    EXPECT_EQ(choice->rule, *c.rule);
    std::vector<std::pair<std::string, std::string>> table;
    for (const BandStation& item : choice->table) table.emplace_back(item.band, item.station);
    EXPECT_EQ(table, c.table);
  }
}

// Band names mix metres, MHz and GHz, so neither their numbers nor their spelling give the order:
// 10 comes before 6, but 2 before 222. An unknown text ranks behind all the bands compared here.
TEST(StationChoiceTest, BandsRankFromTheLowestFrequencyAndAreNamed) {
  EXPECT_LT(BandRank("160"), BandRank("80"));
  EXPECT_LT(BandRank("10"), BandRank("6"));
  EXPECT_LT(BandRank("2"), BandRank("222"));
  EXPECT_LT(BandRank("902"), BandRank("1.2G"));
  EXPECT_LT(BandRank("241G"), BandRank("LIGHT"));
  EXPECT_LT(BandRank("LIGHT"), BandRank("not a band"));
  EXPECT_EQ(BandName("20"), "20m");
  EXPECT_EQ(BandName("2"), "2m");
  EXPECT_EQ(BandName("432"), "432 MHz");
  EXPECT_EQ(BandName("1.2G"), "1.2 GHz");
  EXPECT_EQ(BandName("LIGHT"), "LIGHT");
}

// Letter case is ignored, but the digits must be what the pattern would print: 7 under "RUN%02d"
// is "RUN07", so "RUN7" is no station. Numbers run from 1 to 50.
TEST(StationChoiceTest, StationNamesAreThePatternsFirstFifty) {
  EXPECT_EQ(StationNumberOf("STN1", "STN%d"), 1);
  EXPECT_EQ(StationNumberOf("stn50", "STN%d"), 50);
  EXPECT_EQ(StationNumberOf("STN51", "STN%d"), std::nullopt);
  EXPECT_EQ(StationNumberOf("STN0", "STN%d"), std::nullopt);
  EXPECT_EQ(StationNumberOf("RUN07", "RUN%02d"), 7);
  EXPECT_EQ(StationNumberOf("RUN7", "RUN%02d"), std::nullopt);
}

struct AssignCase {
  const char* name;
  StationChoice choice;
  int firstStation;
  std::vector<int> stations;  // of the contacts below, in order
};

// Bands 20, 160, 40 and transmitters 1, 0, 1, and one contact without a transmitter id.
ContestLog MultiLog() {
  // The bands and ids are out of order, so numbering by first appearance would give other stations
  // than numbering by rank.
  ContestLog log;
  log.contacts = {Contact("20", LogMinute(0, 0), "K1A", {}, 1),
                  Contact("160", LogMinute(0, 1), "K1B", {}, 0),
                  Contact("40", LogMinute(0, 2), "K1C", {}, 1),
                  Contact("20", LogMinute(0, 3), "K1D", {}, std::nullopt)};
  return log;
}

// By band, 160, 40 and 20 take the first three numbers, so the contacts get 3, 1, 2, 3, or 7, 5,
// 6, 7 when numbering starts at 5. By transmitter, id 0 comes before id 1, and the contact without
// an id joins the lowest one. The default choice shares by transmitter here because the log has
// two ids. A table names its stations itself, so the first station of 9 has no effect on it.
TEST(StationChoiceTest, GivesEachContactItsStation) {
  const StationChoice table{StationRule::Table, {{"20", "STN7"}, {"160", "stn2"}, {"40", "STN7"}}};
  // clang-format off
  const std::vector<AssignCase> cases = {
      {"AutomaticByTransmitterLowestIdFirst", {}, 1, {2, 1, 2, 1}},
      {"Band", {StationRule::Band, {}}, 1, {3, 1, 2, 3}},
      {"BandContinuingAfterAnotherLog", {StationRule::Band, {}}, 5, {7, 5, 6, 7}},
      {"Transmitter", {StationRule::Transmitter, {}}, 3, {4, 3, 4, 3}},
      {"One", {StationRule::One, {}}, 4, {4, 4, 4, 4}},
      {"Table", table, 9, {7, 2, 7, 7}},
  };
  // clang-format on
  const ContestLog log = MultiLog();
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::vector<std::string> warnings;
    const std::optional<LogStations> stations =
        AssignStations("m.log", log, c.choice, "STN%d", c.firstStation, error, warnings);
    ASSERT_TRUE(stations) << error;
    EXPECT_EQ(
        std::vector<int>(stations->stationOfContact.begin(), stations->stationOfContact.end()),
        c.stations);
    // This is the highest number in use, not the last contact's: 4 in the Transmitter case, whose
    // last contact is on 3.
    EXPECT_EQ(stations->lastStation, *std::max_element(c.stations.begin(), c.stations.end()));
    EXPECT_TRUE(warnings.empty());
  }
}

// With a single id the default choice goes by band, giving 1 and 2; going by transmitter would put
// both contacts on station 1.
TEST(StationChoiceTest, OneTransmitterIdIsNoReasonToShareByIt) {
  ContestLog log;
  log.contacts = {Contact("40", LogMinute(0, 0), "K1A", {}, 0),
                  Contact("20", LogMinute(0, 1), "K1B", {}, 0)};
  std::string error;
  std::vector<std::string> warnings;
  const std::optional<LogStations> stations =
      AssignStations("s.log", log, {}, "STN%d", 1, error, warnings);
  ASSERT_TRUE(stations);
  EXPECT_EQ(std::vector<int>(stations->stationOfContact.begin(), stations->stationOfContact.end()),
            (std::vector<int>{1, 2}));
}

struct FaultCase {
  const char* name;
  StationChoice choice;
  int firstStation;
  std::string error;  // empty: assigned, with the warning below
  std::string warning;
};

// Three bands from station 49 need 49 to 51, and two transmitters from 50 need 50 to 51. A log
// band missing from the table is an error, while a table band missing from the log is only a
// warning.
TEST(StationChoiceTest, SaysWhatIsWrongWithTheStations) {
  // clang-format off
  const std::vector<FaultCase> cases = {
      {"UnknownStation", {StationRule::Table, {{"20", "STN1"}, {"160", "RUN1"}, {"40", "STN1"}}}, 1,
       "The station table names RUN1, which is none of the 50 stations STN%d makes (STN1 to STN50).", ""},
      {"BeyondFifty", {StationRule::Table, {{"20", "STN1"}, {"160", "STN51"}, {"40", "STN1"}}}, 1,
       "The station table names STN51, which is none of the 50 stations STN%d makes (STN1 to STN50).", ""},
      {"BandWithoutStation", {StationRule::Table, {{"20", "STN1"}, {"160", "STN2"}}}, 1,
       "m.log has contacts on 40m (line 2), a band the station table gives no station.", ""},
      {"BandTheLogLacks", {StationRule::Table, {{"20", "STN1"}, {"160", "STN2"}, {"40", "STN3"}, {"15", "STN4"}}}, 1,
       "", "m.log has no contacts on 15m: STN4 types nothing of it."},
      {"TooManyByBand", {StationRule::Band, {}}, 49, "m.log needs stations 49 to 51, more than the 50 Monkeys that run.", ""},
      {"TooManyByTransmitter", {StationRule::Transmitter, {}}, 50, "m.log needs stations 50 to 51, more than the 50 Monkeys that run.", ""},
      {"NoStationLeft", {StationRule::One, {}}, 51, "m.log needs station 51, more than the 50 Monkeys that run.", ""},
  };
  // clang-format on
  ContestLog log = MultiLog();
  for (std::size_t at = 0; at < log.contacts.size(); ++at)
    log.contacts[at].line = static_cast<int>(at);
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::vector<std::string> warnings;
    const std::optional<LogStations> stations =
        AssignStations("m.log", log, c.choice, "STN%d", c.firstStation, error, warnings);
    EXPECT_EQ(stations.has_value(), c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(warnings,
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

// Asked for by name, the transmitter rule does not fall back to bands as the default choice does.
TEST(StationChoiceTest, TransmitterAskedOfALogWithoutIdsIsRefused) {
  ContestLog log;
  log.contacts = {Contact("40", LogMinute(0, 0), "K1A")};
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(
      AssignStations("s.log", log, {StationRule::Transmitter, {}}, "STN%d", 1, error, warnings));
  EXPECT_EQ(error, "s.log has no transmitter ids to share its contacts by.");
}

}  // namespace
