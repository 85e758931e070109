/*
 * Checks the text shown for a station: a clock that starts again each day, and the lines built
 * from the station's state after typed input.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "stationsim/display.h"

namespace stationsim {
namespace {

void Type(Station& station, std::string_view text, std::int64_t ms) {
  for (char c : text) {
    station.Receive(static_cast<unsigned char>(c), ms);
  }
}

TEST(ClockTextTest, ShowsTheTimeOfDay) {
  EXPECT_EQ(ClockText(0), "00:00:00");
  EXPECT_EQ(ClockText(3723999), "01:02:03");
  // Part seconds are cut off, so 3723999 ms above still shows 01:02:03.
  EXPECT_EQ(ClockText(86399000), "23:59:59");
  EXPECT_EQ(ClockText(86400000 + 1000), "00:00:01");
}

TEST(DescribeStationTest, ShowsStateEntryCountsNoticeAndNewestContacts) {
  Station station;
  Type(station, "W1AW \r", 10000);
  Type(station, "40\rSSB\rK1ABC \r", 40000);
  Type(station, "NOSYNC\rG4XYZ 599 14\rDL1", 50000);

  // The offset of one hour is added to the station's times, and the last argument limits the log
  // rows. The contacts at 10, 40 and 50 s have 2 gaps in 40 s, hence 180/h. DL1 has no carriage
  // return yet, so its characters count but it is neither a contact nor cut.
  const StationDisplay display = DescribeStation(station, 3600000, 1);
  EXPECT_EQ(display.state, "40m SSB  sync off  log 3");
  EXPECT_EQ(display.entry, "> DL1");
  EXPECT_EQ(display.counts, "QSOs 3  rate 180/h  chars 43  cut 0");
  EXPECT_EQ(display.notice, "01:00:50 NOSYNC: sync off");
  EXPECT_EQ(display.log, std::vector<std::string>{"01:00:50 40 SSB G4XYZ 599 14"});

  EXPECT_EQ(DescribeStation(station, 0, 5).log,
            (std::vector<std::string>{"00:00:50 40 SSB G4XYZ 599 14", "00:00:40 40 SSB K1ABC",
                                      "00:00:10 20 CW W1AW"}));
}

}  // namespace
}  // namespace stationsim
