/*
 * Checks a network of stations from typed characters to its three outputs: record lines, contacts
 * handed to a log sink, and summaries. Each call carries its own time in milliseconds, so the
 * tests run without a real clock; deliveries happen when Deliver or a later event reaches their
 * due time. A station has to be open to take characters. The middle part runs typed scripts over
 * three stations with sync, misfiling, dropping and garbling options, and the end checks the
 * garbling record and the window titles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "stationsim/network.h"
#include "stationsim/record.h"
#include "support/recording_log_sink.h"

namespace stationsim {
namespace {

Options NetworkOf(int stations) {
  Options options;
  options.stations = stations;
  return options;
}

class StationNetworkTest : public testing::Test {
 protected:
  // The record callback appends to m_lines, so the expected lines below are the complete output,
  // in order.
  explicit StationNetworkTest(Options options = NetworkOf(2))
      : m_network(options, [this](const std::string& line) { m_lines.push_back(line); }) {
    m_network.SetLogSink(&m_logs);
  }

  // Types text into a station, one character per millisecond from startMs.
  bool Type(std::size_t index, std::string_view text, std::int64_t startMs) {
    bool exit = false;
    for (char c : text) {
      // Only the answer to the last character is kept, so the carriage return that ends EXIT has
      // to be the last one for the result to be true.
      exit = m_network.Receive(index, static_cast<unsigned char>(c), startMs++);
    }
    return exit;
  }

  // The lines and the sink are declared before the network that uses them, so they are built
  // before it and destroyed after it.
  std::vector<std::string> m_lines;
  RecordingLogSink m_logs;
  StationNetwork m_network;
};

// A line holds the time, the station number from 1, or 0 for the whole network, and then the
// event. Closing with DL still unfinished records it as cut off before the close line, and its two
// characters are in chars=6. One contact alone gives a rate of 0.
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
      // Skips the time and the station number, leaving the text from "entry" on.
      entries.push_back(line.substr(line.find(" entry ") + 1));
    }
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"entry empty", "entry band 40", "entry mode SSB",
                                               "entry command NOSYNC", "entry cutoff K1NOSYNC"}));
}

TEST_F(StationNetworkTest, ExitAsksForTheWindowToClose) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  // Splitting EXIT over two calls shows that the letters alone do nothing; the carriage return
  // completes the command.
  EXPECT_FALSE(Type(0, "EXI", 10));
  EXPECT_TRUE(Type(0, "T\r", 20));
  EXPECT_FALSE(Type(1, "K1 \r", 30));
}

// Characters before opening or after closing leave no line and are not counted, and the second
// Close adds no second summary.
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
  // This line ends with a command, so it counts as a cut-off entry and its 8 characters bring the
  // total to 14.
  Type(1, "K1ASYNC\r", 50000);
  m_network.Close(0, 60000);
  m_network.Close(1, 60000);
  m_network.Finish(61000);
  // The total rate spans the stations: contacts at 10001, 20001 and 40001 are 2 gaps in 30 s,
  // which is 240 an hour. STN1 alone has 1 gap in the same 30 s, hence 120 in its summary row.
  EXPECT_EQ(m_lines.back(), "61000 0 total stations=2 contacts=3 chars=14 cutoffs=1 rate=240.0");

  const std::string summary = SummaryText(m_network, 61000);
  EXPECT_NE(summary.find("stationsim: 2 stations, 61.000 s"), std::string::npos) << summary;
  EXPECT_NE(summary.find("      1  STN1         2         4        0     120.0"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("  total               3        14        1     240.0"), std::string::npos)
      << summary;
}

TEST_F(StationNetworkTest, ASyncedContactReachesTheOtherStationAfterTheDelay) {
  std::vector<std::size_t> told;
  // The listener is given the index from 0, while the record line names the same station by its
  // number, 2.
  m_network.SetSyncedListener([&told](std::size_t index) { told.push_back(index); });
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  Type(0, "40\rK1 \r", 100);  // K1 is logged at 106
  // The delay runs from the time of logging: 106 + 200 = 306. One millisecond earlier the contact
  // must not be there yet.
  EXPECT_EQ(m_network.NextDeliveryMs(), 306);
  m_network.Deliver(305);
  EXPECT_TRUE(m_network.At(1).Log().empty());
  m_network.Deliver(306);
  ASSERT_EQ(m_logs.HandedOn(1).size(), 1u);
  const LoggedContact& contact = m_logs.HandedOn(1).front();
  // The receiver keeps the sender's time and band: 106 and 40, not 306 and its own 20.
  EXPECT_EQ(contact.ms, 106);
  EXPECT_EQ(contact.band, "40");
  EXPECT_EQ(contact.call, "K1");
  EXPECT_EQ(m_lines.back(), "306 2 synced 1 106 40 CW K1");
  EXPECT_EQ(told, std::vector<std::size_t>{1});
  EXPECT_EQ(m_network.NextDeliveryMs(), std::nullopt);
  // A synced contact is in the log, not in what the station received.
  EXPECT_EQ(m_network.At(1).LogSize(), 1);
  EXPECT_EQ(m_network.At(1).Counts().contacts.Count(), 0);
  EXPECT_EQ(m_logs.HandedOn(0).size(), 1u);
}

TEST_F(StationNetworkTest, ContactsOnTheirWayArriveBeforeTheNextEventInTimeOrder) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  Type(0, "A1\r", 0);    // logged at 2, due at 202
  Type(1, "B2\r", 100);  // logged at 102, due at 302
  // No Deliver call is made here. The character at 400 first brings in what fell due at 202 and
  // 302, so the lines stay in order of time.
  Type(1, "C", 400);
  std::vector<std::string> tail(m_lines.end() - 3, m_lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"202 2 synced 1 2 20 CW A1",
                                            "302 1 synced 2 102 20 CW B2", "400 2 char 67"}));
  // The log is by the contacts' times: the older synced contact first, shown newest first.
  EXPECT_EQ(m_logs.HandedOn(1).front().call, "A1");
  EXPECT_EQ(m_network.At(1).Log().front().call, "B2");
}

// What a station sends is kept while it is on its way, and after that as long as an open station
// that had sync off could still ask for it. Without the second rule SYNC could not fetch it;
// without dropping it afterwards the store would grow with each contact.
TEST_F(StationNetworkTest, KeepsWhatItSentOnlyWhileADeliveryOrAStationThatMissedItNeedsIt) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  Type(0, "A1\r", 0);
  EXPECT_EQ(m_network.KeptSentCount(), 1u);
  m_network.Deliver(1000);
  EXPECT_EQ(m_network.KeptSentCount(), 0u);

  Type(1, "NOSYNC\r", 2000);
  Type(0, "B1\r", 3000);
  m_network.Deliver(4000);
  EXPECT_EQ(m_network.KeptSentCount(), 1u);  // station 2 missed it
  // Fetching B1 removes the last need for it, so the count returns to 0.
  Type(1, "SYNC\r", 5000);
  m_network.Deliver(6000);
  EXPECT_EQ(m_network.KeptSentCount(), 0u);
  EXPECT_EQ(m_logs.HandedOn(1).back().call, "B1");

  Type(1, "NOSYNC\r", 7000);
  Type(0, "C1\r", 8000);
  m_network.Deliver(9000);
  EXPECT_EQ(m_network.KeptSentCount(), 1u);
  m_network.Close(1, 10000);  // closed, it can no longer fetch it
  EXPECT_EQ(m_network.KeptSentCount(), 0u);
}

TEST_F(StationNetworkTest, AContactGoesOnToTheSinkWhenNothingOnItsWayCanComeBeforeIt) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  // The carriage return after A1 is the tenth character, so the contact is logged at 109. With
  // sync off there is nothing to deliver, yet a next time is still reported: at 309 the wait for
  // older contacts ends and A1 may go to the sink.
  Type(0, "NOSYNC\rA1\r", 100);  // logged at 109, sent nowhere
  EXPECT_EQ(m_network.NextDeliveryMs(), 309);
  m_network.Deliver(308);
  EXPECT_TRUE(m_logs.HandedOn(0).empty());
  m_network.Deliver(309);
  ASSERT_EQ(m_logs.HandedOn(0).size(), 1u);
  EXPECT_EQ(m_network.NextDeliveryMs(), std::nullopt);

  Type(0, "B1", 400);
  Type(1, "K2\r", 450);     // logged at 452
  // A closed station takes no more contacts, so there is no reason to hold K2 until 652.
  m_network.Close(1, 460);  // closing hands on all at once
  ASSERT_EQ(m_logs.HandedOn(1).size(), 1u);
  EXPECT_EQ(m_logs.HandedOn(1).front().call, "K2");
  m_network.Close(0, 500);
  m_network.Deliver(1000);
  EXPECT_EQ(m_logs.HandedOn(0).size(), 1u);  // the cut-off B1 is no contact, K2 came too late
  EXPECT_EQ(m_network.NextDeliveryMs(), std::nullopt);
}

class SyncDelayZeroTest : public StationNetworkTest {
 protected:
  // The options come from a static function because they are needed before the base class, and
  // with it this object, has been built.
  SyncDelayZeroTest() : StationNetworkTest(ZeroDelay()) {}
  static Options ZeroDelay() {
    Options options = NetworkOf(2);
    options.syncDelayMs = 0;
    return options;
  }
};

TEST_F(SyncDelayZeroTest, TheContactIsThereAtOnce) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  // The contact is logged at 12 and synced in the same millisecond, with no Deliver call, so
  // nothing is left pending.
  Type(0, "K1\r", 10);
  EXPECT_EQ(m_lines.back(), "12 2 synced 1 12 20 CW K1");
  EXPECT_EQ(m_network.NextDeliveryMs(), std::nullopt);
}

// A script typed into three stations, each step's text one character a millisecond from its
// time; a step without a station only lets time pass. Then every station's log, oldest first.
struct SyncStep {
  std::int64_t ms;
  int station;  // 1 to 3; 0 for none
  std::string_view text;
};

// One script with its extra options and the logs expected at the end.
struct SyncCase {
  // This becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string_view> args;
  std::vector<SyncStep> steps;
  std::vector<std::string> logs;  // "call band mode[ / exchange], ..." for STN1 to STN3
};

class NetworkSyncTest : public testing::TestWithParam<SyncCase> {};

TEST_P(NetworkSyncTest, LogsHoldTheNetworksContacts) {
  // The options go through the real parser, so the cases also check that "--name value" and
  // "--name=value" both work.
  std::vector<std::string_view> args = {"--stations", "3"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Options options;
  std::string error;
  ASSERT_TRUE(ParseOptions(args, options, error)) << error;
  StationNetwork network(options, {});
  RecordingLogSink sink;
  network.SetLogSink(&sink);
  for (std::size_t index = 0; index < 3; ++index) {
    network.Open(index, 0);
  }
  for (const SyncStep& step : GetParam().steps) {
    std::int64_t ms = step.ms;
    // Brings in what is due before the step starts. For a step without text this is its whole
    // effect, and the station index below is not worked out.
    network.Deliver(ms);
    for (char c : step.text) {
      const auto index = static_cast<std::size_t>(step.station - 1);
      if (network.Receive(index, static_cast<unsigned char>(c), ms++)) {
        // The caller does the closing: Receive only reports that EXIT was entered.
        network.Close(index, ms);
      }
    }
  }
  // Far beyond the last step, so the deliveries and waiting contacts of the stations still open
  // are finished.
  network.Deliver(1000000);
  std::vector<std::string> logs;
  for (std::size_t index = 0; index < 3; ++index) {
    std::string log;
    // Sorted by time, because a contact fetched at SYNC may have been handed on after newer ones.
    for (const LoggedContact& contact : sink.ByTime(index)) {
      log += (log.empty() ? "" : ", ") + contact.call + " " + contact.band + " " + contact.mode;
      if (!contact.exchange.empty()) {
        log += " / " + contact.exchange;
      }
    }
    logs.push_back(log);
  }
  EXPECT_EQ(logs, GetParam().logs);
}

// Misfiling and garbling count at each receiver and leave the sender's log as it was. With
// misfiling every 2, the second and fourth synced contacts, B1 and D1, take the receiver's band.
// With garbling every 2, B1 has no exchange and is not counted, so C1 and E1 are changed. The
// spoiled position moves on by one each time: C1 goes from 599 to 699, E1 from 599 to 509.
// OffWhenItArrivesIsFetchedAtSync depends on the default delay: A1 is due at 202, after NOSYNC is
// complete at 106.
INSTANTIATE_TEST_SUITE_P(
    Scripts, NetworkSyncTest,
    testing::Values(
        SyncCase{"SyncOnSendsWithTheSendersBandAndMode",
                 {},
                 {{0, 1, "40\rSSB\rA1\r"}, {1000, 2, "B2\r"}},
                 {"A1 40 SSB, B2 20 CW", "A1 40 SSB, B2 20 CW", "A1 40 SSB, B2 20 CW"}},
        SyncCase{"NoSyncNeitherSendsNorReceives",
                 {},
                 {{0, 1, "NOSYNC\r"}, {100, 1, "A1\r"}, {200, 2, "B2\r"}},
                 {"A1 20 CW", "B2 20 CW", "B2 20 CW"}},
        SyncCase{"SyncSendsWhatWasLoggedAndFetchesWhatWasMissed",
                 {},
                 {{0, 1, "NOSYNC\r"}, {100, 1, "A1\r"}, {200, 2, "B2\r"}, {5000, 1, "SYNC\r"}},
                 {"A1 20 CW, B2 20 CW", "A1 20 CW, B2 20 CW", "A1 20 CW, B2 20 CW"}},
        SyncCase{"OffWhenItArrivesIsFetchedAtSync",
                 {},
                 {{0, 1, "A1\r"}, {100, 2, "NOSYNC\r"}, {1000, 0, ""}, {2000, 2, "SYNC\r"}},
                 {"A1 20 CW", "A1 20 CW", "A1 20 CW"}},
        SyncCase{"StillOffAtTheEndMissesIt",
                 {},
                 {{0, 1, "A1\r"}, {100, 2, "NOSYNC\r"}},
                 {"A1 20 CW", "", "A1 20 CW"}},
        SyncCase{"ClearLogNowClearsOnlyThatStation",
                 {},
                 {{0, 1, "A1\r"}, {1000, 2, "CLEARLOGNOW\r"}, {2000, 3, "C3\r"}},
                 {"A1 20 CW, C3 20 CW", "C3 20 CW", "A1 20 CW, C3 20 CW"}},
        SyncCase{"WhatWasClearedWhileOffIsNotSent",
                 {},
                 {{0, 1, "NOSYNC\rA1\rCLEARLOGNOW\rB1\rSYNC\r"}},
                 {"B1 20 CW", "B1 20 CW", "B1 20 CW"}},
        SyncCase{"AClosedStationTakesNothing",
                 {},
                 {{0, 2, "EXIT\r"}, {100, 1, "A1\r"}},
                 {"A1 20 CW", "", "A1 20 CW"}},
        SyncCase{
            "MisfileEveryLogsEveryNthOnTheReceiversBand",
            {"--misfile-every", "2"},
            {{0, 3, "15\r"}, {10, 1, "40\rA1\rB1\rC1\rD1\r"}},
            {"A1 40 CW, B1 40 CW, C1 40 CW, D1 40 CW", "A1 40 CW, B1 20 CW, C1 40 CW, D1 20 CW",
             "A1 40 CW, B1 15 CW, C1 40 CW, D1 15 CW"}},
        SyncCase{"MisfiledStaysMisfiledWhenFetched",
                 {"--misfile-every=1"},
                 {{0, 2, "NOSYNC\r10\r"}, {100, 1, "A1\r"}, {1000, 2, "SYNC\r"}},
                 {"A1 20 CW", "A1 10 CW", "A1 20 CW"}},
        SyncCase{"DroppedContactsAreNotSent",
                 {"--drop-every", "2"},
                 {{0, 1, "A1\rB1\rC1\r"}, {1000, 2, "B2\r"}},
                 {"A1 20 CW, C1 20 CW, B2 20 CW", "A1 20 CW, C1 20 CW, B2 20 CW",
                  "A1 20 CW, C1 20 CW, B2 20 CW"}},
        SyncCase{"NoSyncStartsEveryStationWithItsOwnContactsOnly",
                 {"--nosync"},
                 {{0, 1, "A1\r"}, {10, 2, "B2\r"}, {20, 3, "C3\r"}},
                 {"A1 20 CW", "B2 20 CW", "C3 20 CW"}},
        SyncCase{"NoSyncThenSyncJoinsTheStationsThatSync",
                 {"--nosync", "--sync-delay", "0"},
                 {{0, 1, "A1\r"},
                  {10, 2, "B2\r"},
                  {20, 3, "C3\r"},
                  {100, 1, "SYNC\r"},
                  {200, 2, "SYNC\r"}},
                 {"A1 20 CW, B2 20 CW", "A1 20 CW, B2 20 CW", "C3 20 CW"}},
        SyncCase{"TheExchangeTravelsWithTheContact",
                 {},
                 {{0, 1, "K1ABC  599 05 \r"}, {1000, 2, "W1AW\r"}},
                 {"K1ABC 20 CW / 599 05, W1AW 20 CW", "K1ABC 20 CW / 599 05, W1AW 20 CW",
                  "K1ABC 20 CW / 599 05, W1AW 20 CW"}},
        SyncCase{"FetchedAtSyncWithItsExchange",
                 {"--misfile-every", "1"},
                 {{0, 2, "NOSYNC\r40\r"}, {100, 1, "K1ABC 59 0012\r"}, {1000, 2, "SYNC\r"}},
                 {"K1ABC 20 CW / 59 0012", "K1ABC 40 CW / 59 0012", "K1ABC 20 CW / 59 0012"}},
        SyncCase{"GarbleExchangeEveryChangesEveryNthExchangeAtTheReceiver",
                 {"--garble-exchange-every", "2"},
                 {{0, 1, "A1 599 01\rB1\rC1 599 03\rD1 599 04\rE1 599 05\r"}},
                 {"A1 20 CW / 599 01, B1 20 CW, C1 20 CW / 599 03, D1 20 CW / 599 04, "
                  "E1 20 CW / 599 05",
                  "A1 20 CW / 599 01, B1 20 CW, C1 20 CW / 699 03, D1 20 CW / 599 04, "
                  "E1 20 CW / 509 05",
                  "A1 20 CW / 599 01, B1 20 CW, C1 20 CW / 699 03, D1 20 CW / 599 04, "
                  "E1 20 CW / 509 05"}},
        SyncCase{"EachReceivingStationCountsItsOwnSyncedExchanges",
                 {"--garble-exchange-every=1"},
                 {{0, 1, "A1 59 1\r"}, {1000, 2, "B2 59 2\r"}},
                 {"A1 20 CW / 59 1, B2 20 CW / 69 2", "A1 20 CW / 69 1, B2 20 CW / 59 2",
                  "A1 20 CW / 69 1, B2 20 CW / 50 2"}}),
    [](const auto& row) { return std::string(row.param.name); });

class GarbleExchangeEveryTest : public StationNetworkTest {
 protected:
  GarbleExchangeEveryTest() : StationNetworkTest(Garbling()) {}
  static Options Garbling() {
    Options options = NetworkOf(2);
    // Setting this option also adds the garbled-exchanges field to the summary lines, which the
    // other tests' summaries lack.
    options.garbleExchangeEvery = 2;
    return options;
  }
};

// W1AW has no exchange and is passed over in the count, so G4XYZ is the second one and gets 699.
// Each synced line comes 200 ms after the logging time it quotes.
TEST_F(GarbleExchangeEveryTest, TheRecordShowsTheExchangeEachStationLoggedAndCountsTheGarbled) {
  m_network.Open(0, 0);
  m_network.Open(1, 0);
  Type(0, "K1ABC 599 05\r", 100);  // logged at 112
  Type(0, "W1AW\r", 200);          // logged at 204
  Type(0, "G4XYZ 599 14\r", 300);  // logged at 312
  m_network.Deliver(1000);
  m_network.Close(0, 2000);
  m_network.Close(1, 2000);
  std::vector<std::string> synced;
  for (const std::string& line : m_lines) {
    const auto parsed = ParseRecordLine(line);
    // Lines are picked by their parsed event, so the test also shows that the written lines can be
    // read back.
    if (parsed && parsed->event == kSyncedEvent) {
      synced.push_back(line);
      const auto fields = ParseSyncedFields(parsed->rest);
      ASSERT_TRUE(fields) << line;
      EXPECT_EQ(fields->from, 1);
    }
  }
  EXPECT_EQ(synced, (std::vector<std::string>{"312 2 synced 1 112 20 CW K1ABC 599 05",
                                              "404 2 synced 1 204 20 CW W1AW",
                                              "512 2 synced 1 312 20 CW G4XYZ 699 14"}));
  // The sender's own entry keeps the exchange as typed.
  EXPECT_NE(std::ranges::find(m_lines, "112 1 entry contact K1ABC 599 05"), m_lines.end());
  // Each Close writes a close line and then a summary, so STN1's summary is third from the end.
  // Its three contacts have 2 gaps in 200 ms, which gives 36000 an hour. The garbled exchange is
  // counted at STN2, which received it, and not at STN1.
  EXPECT_EQ(m_lines[m_lines.size() - 3],
            "2000 1 summary contacts=3 chars=31 cutoffs=0 rate=36000.0 band=20 mode=CW "
            "garbled-exchanges=0");
  EXPECT_EQ(m_lines.back(),
            "2000 2 summary contacts=0 chars=0 cutoffs=0 rate=0.0 band=20 mode=CW "
            "garbled-exchanges=1");
}

struct TitleCase {
  Options options;
  std::vector<std::string> titles;
};

class StationTitlesTest : public testing::TestWithParam<TitleCase> {};

TEST_P(StationTitlesTest, FollowTheLoggerConvention) {
  // Titles are there without opening a station, so the network can be constant and needs no record
  // callback.
  const StationNetwork network(GetParam().options, {});
  std::vector<std::string> titles;
  for (std::size_t index = 0; index < network.Size(); ++index) {
    titles.push_back(network.Title(index));
  }
  EXPECT_EQ(titles, GetParam().titles);
}

// Sets just the options that shape a title; the rest keep their defaults.
Options With(int stations, int first, std::string pattern, std::string op, std::string contest) {
  Options options;
  options.stations = stations;
  options.first = first;
  options.pattern = std::move(pattern);
  options.op = std::move(op);
  options.contest = std::move(contest);
  return options;
}

// The pattern is filled in printf style with numbers counting up from first, so 9 gives STN9 and
// STN10, %02d gives 01 and 02, and %% becomes a single percent sign. An empty operator drops the
// "op:" part, and an empty contest leaves no doubled blank before the bracket.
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
