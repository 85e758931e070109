#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "stationsim/network.h"

namespace stationsim {
namespace {

Options NetworkOf(int stations) {
  Options options;
  options.stations = stations;
  return options;
}

class StationNetworkTest : public testing::Test {
 protected:
  explicit StationNetworkTest(Options options = NetworkOf(2))
      : m_network(options, [this](const std::string& line) { m_lines.push_back(line); }) {}

  // Types text into a station, one character per millisecond from startMs.
  bool Type(std::size_t index, std::string_view text, std::int64_t startMs) {
    bool exit = false;
    for (char c : text) {
      exit = m_network.Receive(index, static_cast<unsigned char>(c), startMs++);
    }
    return exit;
  }

  std::vector<std::string> m_lines;
  StationNetwork m_network;
};

TEST_F(StationNetworkTest, RecordsOpeningCharactersEntriesClosingAndSummary) {
  m_network.Open(0, 5);
  m_network.Open(1, 6);
  m_network.MarkReady(7);
  Type(0, "K1 \r", 100);
  Type(0, "DL", 200);
  m_network.Close(0, 300);

  EXPECT_EQ(m_lines, (std::vector<std::string>{
                         "5 1 open TL - Contest [STN1]",
                         "6 2 open TL - Contest [STN2]",
                         "7 0 ready 2",
                         "100 1 char 75",
                         "101 1 char 49",
                         "102 1 char 32",
                         "103 1 char 13",
                         "103 1 entry contact K1",
                         "200 1 char 68",
                         "201 1 char 76",
                         "300 1 entry cutoff DL",
                         "300 1 close",
                         "300 1 summary contacts=1 chars=6 cutoffs=1 rate=0.0 band=20 mode=CW",
                     }));
  EXPECT_EQ(m_network.OpenCount(), 1u);
}

TEST_F(StationNetworkTest, RecordsEveryKindOfEntry) {
  m_network.Open(1, 0);
  Type(1, "\r40\rSSB\rNOSYNC\rK1NOSYNC\r", 10);
  std::vector<std::string> entries;
  for (const std::string& line : m_lines) {
    if (line.find(" entry ") != std::string::npos) {
      entries.push_back(line.substr(line.find(" entry ") + 1));
    }
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"entry empty", "entry band 40", "entry mode SSB",
                                               "entry command NOSYNC", "entry cutoff K1NOSYNC"}));
}

TEST_F(StationNetworkTest, ExitAsksForTheWindowToClose) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  EXPECT_FALSE(Type(0, "EXI", 10));
  EXPECT_TRUE(Type(0, "T\r", 20));
  EXPECT_FALSE(Type(1, "K1 \r", 30));
}

TEST_F(StationNetworkTest, ClosedStationsTakeNothingAndCloseOnce) {
  m_network.Receive(0, 'A', 1);  // not yet open
  m_network.Open(0, 2);
  m_network.Close(0, 3);
  m_network.Close(0, 4);
  m_network.Receive(0, 'B', 5);
  EXPECT_EQ(m_lines, (std::vector<std::string>{
                         "2 1 open TL - Contest [STN1]",
                         "3 1 close",
                         "3 1 summary contacts=0 chars=0 cutoffs=0 rate=0.0 band=20 mode=CW",
                     }));
  EXPECT_EQ(m_network.OpenCount(), 0u);
}

TEST_F(StationNetworkTest, TotalSpansAllStations) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  Type(0, "A\r", 10000);
  Type(1, "B\r", 20000);
  Type(0, "C\r", 40000);
  Type(1, "K1ASYNC\r", 50000);
  m_network.Close(0, 60000);
  m_network.Close(1, 60000);
  m_network.Finish(61000);
  EXPECT_EQ(m_lines.back(), "61000 0 total stations=2 contacts=3 chars=14 cutoffs=1 rate=240.0");

  const std::string summary = SummaryText(m_network, 61000);
  EXPECT_NE(summary.find("stationsim: 2 stations, 61.000 s"), std::string::npos) << summary;
  EXPECT_NE(summary.find("      1  STN1         2         4        0     120.0"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("  total               3        14        1     240.0"), std::string::npos)
      << summary;
}

struct TitleCase {
  Options options;
  std::vector<std::string> titles;
};

class StationTitlesTest : public testing::TestWithParam<TitleCase> {};

TEST_P(StationTitlesTest, FollowTheLoggerConvention) {
  const StationNetwork network(GetParam().options, {});
  std::vector<std::string> titles;
  for (std::size_t index = 0; index < network.Size(); ++index) {
    titles.push_back(network.Title(index));
  }
  EXPECT_EQ(titles, GetParam().titles);
}

Options With(int stations, int first, std::string pattern, std::string op, std::string contest) {
  Options options;
  options.stations = stations;
  options.first = first;
  options.pattern = std::move(pattern);
  options.op = std::move(op);
  options.contest = std::move(contest);
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Networks, StationTitlesTest,
    testing::Values(TitleCase{NetworkOf(3),
                              {"TL - Contest [STN1]", "TL - Contest [STN2]",
                               "TL - Contest [STN3]"}},
                    TitleCase{With(2, 9, "STN%d", "XYZ", "Contest"),
                              {"TL - Contest [STN9 op:XYZ]", "TL - Contest [STN10 op:XYZ]"}},
                    TitleCase{With(2, 1, "S%02d-A", "", ""), {"TL - [S01-A]", "TL - [S02-A]"}},
                    TitleCase{With(1, 7, "100%% %i", "", "CQ WW"), {"TL - CQ WW [100% 7]"}}));

}  // namespace
}  // namespace stationsim
