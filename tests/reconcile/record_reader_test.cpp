/*
 * Checks that ReadStationRecord turns a stationsim record back into the log each station still
 * holds, and that it refuses broken records with a message naming file and line. The good record
 * comes from a running StationNetwork, so writer and reader are tested against each other. The
 * broken ones are put together in the test itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_unusable.h"
#include "reconcile/record_reader.h"
#include "stationsim/network.h"
#include "stationsim/record.h"

namespace reconcile {
namespace {

constexpr std::int64_t kStartMs = 1797480306789LL;  // 2026-12-17T04:05:06.789Z

// A record written by stationsim's own network: two stations that drop every second contact, the
// second clearing its log once; one contact with an exchange.
std::string NetworkRecord() {
  std::string record = stationsim::ClockLine(kStartMs) + "\n";
  stationsim::Options options;
  options.stations = 2;
  options.op = "XYZ";
  options.dropEvery = 2;
  // Times given to the network count from the clock line, so 1000 is read back as kStartMs + 1000.
  // The callback holds record by reference; record is declared first and so outlives the network.
  stationsim::StationNetwork network(options,
                                     [&record](const std::string& line) { record += line + "\n"; });
  network.Open(0, 5);
  network.Open(1, 6);
  network.MarkReady(7);
  const auto type = [&network](std::size_t station, const std::string& text, std::int64_t ms) {
    for (char c : text) {
      network.Receive(station, static_cast<unsigned char>(c), ms);
    }
  };
  type(0, "K1ABC \r", 1000);
  type(0, "W2DROP \r", 2000);
  type(0, "DL1AA 59  0123 \r", 3000);
  // The count for dropping runs on through the clearing: OLD is contact 1, GONE is 2 and dropped,
  // NEW is 3 and kept. If it began again at CLEARLOGNOW, GONE would stay and NEW would be lost.
  type(1, "OLD\rCLEARLOGNOW\rGONE\rNEW\r", 4000);
  network.Close(0, 9000);
  network.Close(1, 9000);
  network.Finish(9001);
  return record;
}

TEST(RecordReaderTest, EachStationsLogAsItHoldsIt) {
  const std::string record = NetworkRecord();
  ASSERT_TRUE(LooksLikeStationRecord(record));
  // Contacts synced from the other station are in the record but not typed here.
  ASSERT_NE(record.find(" 1 synced 2 "), std::string::npos) << record;
  ASSERT_NE(record.find(" 2 synced 1 "), std::string::npos) << record;
  const std::vector<StationLog> logs = ReadStationRecord(record, "rec.txt");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].station, "STN1");
  EXPECT_EQ(logs[0].label, "rec.txt [STN1]");
  ASSERT_EQ(logs[0].contacts.size(), 2u);
  EXPECT_EQ(logs[0].contacts[0].call, "K1ABC");
  EXPECT_EQ(logs[0].contacts[0].utcMs, kStartMs + 1000);
  EXPECT_TRUE(logs[0].contacts[0].exchange.empty());
  EXPECT_EQ(logs[0].contacts[1].call, "DL1AA");
  // Typed with two spaces after 59, read back with one.
  EXPECT_EQ(logs[0].contacts[1].exchange.Text(), "59 0123");
  EXPECT_EQ(logs[1].station, "STN2");
  ASSERT_EQ(logs[1].contacts.size(), 1u);
  EXPECT_EQ(logs[1].contacts[0].call, "NEW");
}

TEST(RecordReaderTest, UnusableRecordsNameFileAndLine) {
  EXPECT_FALSE(LooksLikeStationRecord("<CALL:1>K<EOR>"));
  EXPECT_FALSE(LooksLikeStationRecord("12 1 open TL - [STN1]\n"));
  // The clock at -2208988800001 is one millisecond before 1900 begins. 9223372036854775000 is only
  // 807 below the largest std::int64_t, so its range has to be checked before the clock is added.
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"12 1 open TL - [STN1]\n", "rec.txt:1: not a stationsim record with a clock line"},
      {"0 0 clock 2026-12-17T04:05:06Z\n", "rec.txt:1: not a stationsim record"},
      {stationsim::ClockLine(kStartMs) + "\n12 1 open TL - [STN1]\nbroken\n",
       "rec.txt:3: not a record line"},
      {stationsim::ClockLine(-2208988800001LL) + "\n", "rec.txt:1: the record's clock is not in"},
      // A time that would overflow when added to the clock.
      {stationsim::ClockLine(kStartMs) + "\n12 1 open TL - [STN1]\n" +
           stationsim::EntryRecordLine(9223372036854775000LL, 1,
                                       {stationsim::EntryKind::Contact, "K1ABC"}) +
           "\n",
       "rec.txt:3: a time not in the years 1900 to 9999"},
  };
  for (const auto& [text, message] : cases) {
    ExpectUnusable([&] { ReadStationRecord(text, "rec.txt"); }, message, text);
  }
}

}  // namespace
}  // namespace reconcile
