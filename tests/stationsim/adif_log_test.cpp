/*
 * Checks the ADIF text made from contacts, both built in one go from a station and streamed to one
 * file per station while a network runs. Keys typed into a station become contacts, the network
 * passes them between stations after a sync delay, and a log sink appends each to its station's
 * file once nothing older can still arrive. Expected times are the fixed start time plus the
 * contact's milliseconds, in UTC. The later tests cover where the exchange goes, clearing and
 * fetching, file names, and folders or files that cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stationsim/adif_log.h"
#include "support/recording_log_sink.h"
#include "support/scratch_folder.h"

namespace stationsim {
namespace {

// Adding 1000 ms gives 04:05:07.789, written as 040507: the milliseconds are cut off, not rounded.
constexpr std::int64_t kStartMs = 1797480306789LL;  // 2026-12-17T04:05:06.789Z

void Type(Station& station, std::string_view text, std::int64_t ms) {
  for (char c : text) {
    station.Receive(static_cast<unsigned char>(c), ms);
  }
}

TEST(AdifLogTest, OneRecordPerLoggedContactWithUtcDateTimeBandAndMode) {
  Station station;
  // W9DROP is the third contact, so it is left out of the log and of the expected text. K1ABC was
  // entered before the band and mode changed, so it keeps 20m and CW while the later ones have 40m
  // and SSB.
  station.SetDropEvery(3);
  Type(station, "K1ABC \r40\rSSB\r", 1000);
  Type(station, "F\xE9X\r", 2000);
  Type(station, "W9DROP\r", 3000);
  Type(station, "DL1AA\r", 86400000);  // the next day
  EXPECT_EQ(
      AdifLogText("STN1", station, kStartMs),
      "Log of station STN1, written by stationsim\r\n"
      "<ADIF_VER:5>3.1.4 <PROGRAMID:10>stationsim <EOH>\r\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>20m <MODE:2>CW <EOR>\r\n"
      "<CALL:3>F\xE9X <QSO_DATE:8>20261217 <TIME_ON:6>040508 <BAND:3>40m <MODE:3>SSB <EOR>\r\n"
      "<CALL:5>DL1AA <QSO_DATE:8>20261218 <TIME_ON:6>040506 <BAND:3>40m <MODE:3>SSB "
      "<EOR>\r\n");
}

// A network whose logs stream into a scratch folder's "logs" files.
class StreamedLogs {
 public:
  // The scratch folder is held by reference and has to outlive this object.
  StreamedLogs(const ScratchFolder& scratch, int stations, std::int64_t syncDelayMs,
               AdifExchange exchangeFields = AdifExchange::String)
      : m_scratch(scratch),
        m_network(Network(stations, syncDelayMs), {}),
        m_files(kStartMs, exchangeFields) {
    // The files are opened before the sink is set and the stations open, so each file has its
    // header before a contact can reach it. A failure is kept in m_opened for the test to check.
    m_opened = m_files.Open(scratch.PathOf("logs"), m_network);
    m_network.SetLogSink(&m_files);
    for (std::size_t index = 0; index < m_network.Size(); ++index) {
      m_network.Open(index, 0);
    }
  }

  // Types text into station number (1, 2, ...) at ms.
  void Type(int station, std::string_view text, std::int64_t ms) {
    // All characters get the same time, so a contact is logged at exactly ms, unlike in tests that
    // advance the clock with each character.
    for (char c : text) {
      m_network.Receive(static_cast<std::size_t>(station - 1), static_cast<unsigned char>(c), ms);
    }
  }
  // What the station's file holds now, the program still running.
  std::string File(int station) const {
    return m_scratch.Read("logs/STN" + std::to_string(station) + ".adi").value_or("(none)");
  }

  bool m_opened = false;
  const ScratchFolder& m_scratch;
  StationNetwork m_network;
  AdifLogFiles m_files;

 private:
  static Options Network(int stations, std::int64_t syncDelayMs) {
    Options options;
    options.stations = stations;
    options.syncDelayMs = syncDelayMs;
    return options;
  }
};

std::string Head(std::string_view name) {
  return "Log of station " + std::string(name) +
         ", written by stationsim\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:10>stationsim <EOH>\r\n";
}

TEST(AdifLogTest, HoldsTheNetworksContactsOldestFirst) {
  ScratchFolder scratch;
  // With a delay of 5000 ms, K1ABC, logged at 1000, reaches STN2 at 6000. W2XYZ, logged there at
  // 2000, is held until 7000, since until then a contact another station logged before 2000 could
  // still come in.
  StreamedLogs logs(scratch, 2, 5000);
  ASSERT_TRUE(logs.m_opened) << logs.m_files.Error();
  logs.Type(1, "40\rK1ABC\r", 1000);
  logs.Type(2, "W2XYZ\r", 2000);  // before K1ABC reaches STN2
  const std::string k1abc =
      "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>40m <MODE:2>CW <EOR>\r\n";
  logs.m_network.Deliver(6000);
  // W2XYZ waits: a contact on its way might be older.
  EXPECT_EQ(logs.File(2), Head("STN2") + k1abc);
  logs.m_network.Deliver(7000);
  EXPECT_EQ(logs.File(2), Head("STN2") + k1abc +
                              "<CALL:5>W2XYZ <QSO_DATE:8>20261217 <TIME_ON:6>040508 <BAND:3>20m "
                              "<MODE:2>CW <EOR>\r\n");
}

TEST(AdifLogTest, AnEntrysExchangeFollowsTheModeAsItsReportAndItsRest) {
  Station station;
  Type(station, "W1AW \r", 1000);
  // The blanks around the report and the rest belong to neither field, so their lengths are 3 and
  // 2.
  Type(station, "K1ABC  599   05 \r", 2000);
  EXPECT_EQ(AdifLogText("STN1", station, kStartMs, AdifExchange::Cqz),
            Head("STN1") +
                "<CALL:4>W1AW <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>20m <MODE:2>CW "
                "<EOR>\r\n"
                "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040508 <BAND:3>20m <MODE:2>CW "
                "<RST_RCVD:3>599 <CQZ:2>05 <EOR>\r\n");
}

// One exchange, the option that places its second part, and the fields expected. The first word
// goes to RST_RCVD; with nothing after it, no second field is written.
struct ExchangeCase {
  std::string exchange;
  AdifExchange fields;
  std::string fieldsText;  // what follows <MODE:2>CW
};

class AdifExchangeTest : public testing::TestWithParam<ExchangeCase> {};

TEST_P(AdifExchangeTest, ReportIsRstRcvdAndTheRestGoesWhereTheOptionSays) {
  const ExchangeCase& c = GetParam();
  // The values are the time, band, mode, callsign and exchange. Calling the record function
  // directly leaves typing and splitting out of the test.
  const std::string record =
      AdifRecordText({1000, "20", "CW", "K1ABC", c.exchange}, kStartMs, c.fields);
  const std::string head =
      "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>20m <MODE:2>CW ";
  EXPECT_EQ(record, head + c.fieldsText + "<EOR>\r\n");
}

using enum AdifExchange;
// 5000 digits are far beyond the 9 a numeric field takes, so they have to come out whole as text.
const std::string kLongRest(5000, '7');

// The lengths count bytes, so \xE9 counts as one. They also let a value hold angle brackets: in
// "5<9> <EOR>" the rest is written as a field of 5 characters, which a reader going by lengths
// does not take for the end of the record.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, AdifExchangeTest,
    testing::Values(
        // No exchange: the record of a callsign alone, whatever the option.
        ExchangeCase{"", String, ""}, ExchangeCase{"", Cqz, ""}, ExchangeCase{"", Srx, ""},
        ExchangeCase{"599", Cqz, "<RST_RCVD:3>599 "},
        ExchangeCase{"599 05", String, "<RST_RCVD:3>599 <SRX_STRING:2>05 "},
        ExchangeCase{"599 05", Cqz, "<RST_RCVD:3>599 <CQZ:2>05 "},
        ExchangeCase{"599 05", Srx, "<RST_RCVD:3>599 <SRX:2>05 "},
        ExchangeCase{"59 1234", Srx, "<RST_RCVD:2>59 <SRX:4>1234 "},
        ExchangeCase{"59 123456789", Srx, "<RST_RCVD:2>59 <SRX:9>123456789 "},
        // Not a number of 1 to 9 digits: kept as text.
        ExchangeCase{"59 1234567890", Srx, "<RST_RCVD:2>59 <SRX_STRING:10>1234567890 "},
        ExchangeCase{"599 EU", Cqz, "<RST_RCVD:3>599 <SRX_STRING:2>EU "},
        ExchangeCase{"599 -5", Srx, "<RST_RCVD:3>599 <SRX_STRING:2>-5 "},
        ExchangeCase{"599 05  EU", Cqz, "<RST_RCVD:3>599 <SRX_STRING:6>05  EU "},
        ExchangeCase{"599   05", Cqz, "<RST_RCVD:3>599 <CQZ:2>05 "},
        ExchangeCase{"5\xE9\xE9 0\xE9", String, "<RST_RCVD:3>5\xE9\xE9 <SRX_STRING:2>0\xE9 "},
        ExchangeCase{"5<9> <EOR>", String, "<RST_RCVD:4>5<9> <SRX_STRING:5><EOR> "},
        ExchangeCase{"599 " + kLongRest, Srx,
                     "<RST_RCVD:3>599 <SRX_STRING:5000>" + kLongRest + " "}));

TEST(AdifLogTest, EveryStationsFileKeepsTheExchangeAsTheOptionSays) {
  ScratchFolder scratch;
  // With no delay there is nothing to wait for, so both files hold the record right after the
  // carriage return. The leading zeros of 0012 stay, giving a length of 4.
  StreamedLogs logs(scratch, 2, 0, AdifExchange::Srx);
  logs.Type(1, "K1ABC 59 0012\r", 1000);
  const std::string record =
      "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>20m <MODE:2>CW "
      "<RST_RCVD:2>59 <SRX:4>0012 <EOR>\r\n";
  EXPECT_EQ(logs.File(1), Head("STN1") + record);
  EXPECT_EQ(logs.File(2), Head("STN2") + record);
}

// What a log kept whole would write, for the contacts a sink was handed.
std::string WholeLogText(std::string_view name, const std::vector<LoggedContact>& contacts) {
  std::string text = Head(name);
  for (const LoggedContact& contact : contacts) {
    text += AdifRecordText(contact, kStartMs);
  }
  return text;
}

TEST(AdifLogTest, AStreamedFileHoldsWholeRecordsInTheOrderOfALogKeptWhole) {
  // Three stations typing faster than the sync delay, so contacts cross on their way.
  ScratchFolder scratch;
  StreamedLogs logs(scratch, 3, 700);
  // This sink stands between the network and the files: it notes each contact and passes it on, so
  // the files can be compared with what they were given.
  RecordingLogSink whole(&logs.m_files);
  logs.m_network.SetLogSink(&whole);
  for (int step = 0; step < 60; ++step) {
    // The factor 7 leaves the remainder of step itself, so the stations take turns as 1, 2, 3.
    const int station = 1 + step * 7 % 3;
    // The uneven part makes the gaps 287 or 87 ms, yet time still moves forward. With 700 ms of
    // delay, several contacts are on their way at once.
    const std::int64_t ms = 1000 + step * 250 + (step * 37 % 200);
    // Appended, not "C" + ...: mingw's GCC 12 takes that for an overlapping copy.
    std::string keys = step % 9 == 4 ? "40\r" : "";
    keys.append("C").append(std::to_string(step)).append("\r");
    logs.Type(station, keys, ms);
    // Comparing with what was handed on so far, not with what was typed, allows for contacts that
    // are still waiting.
    if (step % 10 == 9) {
      // A file read while the program runs ends with a whole record and holds no later one.
      for (int number = 1; number <= 3; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        EXPECT_EQ(logs.File(number),
                  WholeLogText("STN" + std::to_string(number), whole.HandedOn(index)));
      }
    }
  }
  for (std::size_t index = 0; index < 3; ++index) {
    // The last contact is logged at 15933 and due at 16633, so by 20000 each station has all 60.
    logs.m_network.Close(index, 20000);
  }
  for (int number = 1; number <= 3; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    EXPECT_EQ(whole.HandedOn(index).size(), 60u);
    // With sync on throughout, the streamed order has to equal a full sort by time.
    EXPECT_EQ(logs.File(number), WholeLogText("STN" + std::to_string(number), whole.ByTime(index)));
  }
}

TEST(AdifLogTest, ClearLogNowStartsTheFileAgainAndSyncAppendsWhatItFetched) {
  ScratchFolder scratch;
  StreamedLogs logs(scratch, 2, 200);
  logs.Type(1, "A1\r", 1000);
  // STN2 turns sync off at 1000, before A1 is due there at 1200, so A1 passes it by.
  logs.Type(2, "NOSYNC\r", 1000);
  logs.m_network.Deliver(2000);  // STN2 misses A1
  logs.Type(2, "B2\r", 3000);
  logs.m_network.Deliver(4000);
  EXPECT_EQ(logs.File(2), Head("STN2") +
                              "<CALL:2>B2 <QSO_DATE:8>20261217 <TIME_ON:6>040509 "
                              "<BAND:3>20m <MODE:2>CW <EOR>\r\n");
  // SYNC works both ways: STN2 fetches A1 and sends B2, which it logged while off.
  logs.Type(2, "SYNC\r", 5000);
  logs.m_network.Deliver(6000);
  // A1 is older than B2, already written: it follows it.
  const std::string file = logs.File(2);
  EXPECT_LT(file.find("<CALL:2>B2 "), file.find("<CALL:2>A1 ")) << file;
  EXPECT_NE(logs.File(1).find("<CALL:2>B2 "), std::string::npos);  // sent at SYNC

  // Clearing cuts the file back to its header at once, so the contacts written earlier are gone
  // from it. C1 then starts a fresh list.
  logs.Type(1, "CLEARLOGNOW\r", 7000);
  EXPECT_EQ(logs.File(1), Head("STN1"));
  logs.Type(1, "C1\r", 8000);
  logs.m_network.Close(0, 9000);
  EXPECT_EQ(logs.File(1), Head("STN1") +
                              "<CALL:2>C1 <QSO_DATE:8>20261217 <TIME_ON:6>040514 "
                              "<BAND:3>20m <MODE:2>CW <EOR>\r\n");
}

TEST(AdifLogTest, FileNamesAreTheStationNames) {
  EXPECT_EQ(AdifFileName("STN1"), "STN1.adi");
  // Each of the nine characters that Windows does not allow in a file name becomes one underscore.
  EXPECT_EQ(AdifFileName("a/b\\c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j.adi");
}

TEST(AdifLogTest, OpensEveryStationsFileInAFolderItMakes) {
  ScratchFolder scratch;
  {
    StreamedLogs logs(scratch, 2, 0);
    ASSERT_TRUE(logs.m_opened) << logs.m_files.Error();
    EXPECT_EQ(logs.File(2), Head("STN2"));
    logs.Type(1, "K\r", 10);
    EXPECT_NE(logs.File(1).find("<CALL:1>K "), std::string::npos) << logs.File(1);
  }

  // A plain file named "file" stands where a parent folder is needed, so the folder cannot be
  // made.
  scratch.Write("file", "x");
  Options options;
  options.stations = 1;
  StationNetwork network(options, {});
  AdifLogFiles files(kStartMs);
  EXPECT_FALSE(files.Open(scratch.PathOf("file/sub"), network));
  EXPECT_NE(files.Error().find("cannot make the folder"), std::string::npos) << files.Error();

  // A folder that already has the log's name lets the log folder open but not the file in it.
  std::filesystem::create_directories(scratch.Path() / "taken" / "STN1.adi");
  AdifLogFiles blocked(kStartMs);
  EXPECT_FALSE(blocked.Open(scratch.PathOf("taken"), network));
  EXPECT_NE(blocked.Error().find("cannot write the ADIF log"), std::string::npos)
      << blocked.Error();
  // Appending after a failed Open has to be harmless, since there is no file to take the contact.
  blocked.Append(0, {0, "20", "CW", "K1", ""});  // given up, not written
}

}  // namespace
}  // namespace stationsim
