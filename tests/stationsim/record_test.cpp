/*
 * Checks the text record of a run: the file it goes to, the functions that build its lines and
 * those that parse them back. A line holds a time in milliseconds, a station number, an event word
 * and the rest, split by single blanks. Synced lines make the full round trip, from SyncedLine
 * through ParseRecordLine to ParseSyncedFields, so a change of format has to be made on both
 * sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stationsim/record.h"
#include "support/scratch_folder.h"

namespace stationsim {
namespace {

class RecordFileTest : public testing::Test {
 protected:
  ScratchFolder scratch;
};

// The file is read while record is still open, so a Write that left its line in a buffer would
// fail here. Create empties an existing file, and Write adds the newline itself.
TEST_F(RecordFileTest, EveryLineIsInTheFileAsSoonAsItIsWritten) {
  const std::filesystem::path path = scratch.Path() / "record.txt";
  scratch.Write("record.txt", "left from an earlier run\n");
  std::string error;
  auto record = RecordFile::Create(path.string(), error);
  ASSERT_NE(record, nullptr) << error;
  record->Write("1 1 char 75");
  EXPECT_EQ(scratch.Read("record.txt"), "1 1 char 75\n");
  record->Write("2 1 entry contact F\xE9X");
  EXPECT_EQ(scratch.Read("record.txt"), "1 1 char 75\n2 1 entry contact F\xE9X\n");
  EXPECT_FALSE(record->Failed());
}

TEST_F(RecordFileTest, AFileThatCannotBeMadeIsRefusedWithItsName) {
  // The folder "missing" is never created, which is what makes opening the file fail.
  const std::string path = (scratch.Path() / "missing" / "record.txt").string();
  std::string error;
  EXPECT_EQ(RecordFile::Create(path, error), nullptr);
  EXPECT_NE(error.find("cannot write the record '" + path + "'"), std::string::npos) << error;
}

TEST(RecordLineTest, FieldsAreSplitBySingleBlanks) {
  Station station;
  station.Receive('4', 0);
  station.Receive('0', 0);
  station.Receive('\r', 0);
  EXPECT_EQ(OpenLine(12, 3, "TL - Contest [STN3]"), "12 3 open TL - Contest [STN3]");
  EXPECT_EQ(ReadyLine(40, 50), "40 0 ready 50");
  EXPECT_EQ(CharLine(123456789012LL, 3, 0xE9), "123456789012 3 char 233");
  EXPECT_EQ(EntryRecordLine(5, 3, {EntryKind::Empty, ""}), "5 3 entry empty");
  EXPECT_EQ(EntryRecordLine(5, 3, {EntryKind::CutOff, "K1 EXIT"}), "5 3 entry cutoff K1 EXIT");
  EXPECT_EQ(CloseLine(9, 3), "9 3 close");
  EXPECT_EQ(SummaryLine(9, 3, station),
            "9 3 summary contacts=0 chars=3 cutoffs=0 rate=0.0 band=40 mode=CW");
  EXPECT_EQ(SummaryLine(9, 3, station, true),
            "9 3 summary contacts=0 chars=3 cutoffs=0 rate=0.0 band=40 mode=CW dropped=0");
  // 1797480306789 ms are 20804 days and 14706.789 s after the start of 1970, and 14706 s are
  // 04:05:06.
  EXPECT_EQ(ClockLine(1797480306789LL), "0 0 clock 2026-12-17T04:05:06.789Z");
  EXPECT_EQ(EntryRecordLine(5, 3, {EntryKind::Dropped, "K1ABC"}), "5 3 entry dropped K1ABC");
  // 305 is the time of the line, 105 that of the contact, and 12 the station it came from. An
  // empty exchange leaves no trailing blank.
  EXPECT_EQ(SyncedLine(305, 3, 12, {105, "40", "SSB", "K1ABC", ""}),
            "305 3 synced 12 105 40 SSB K1ABC");
  EXPECT_EQ(SyncedLine(305, 3, 12, {105, "40", "SSB", "K1ABC", "59  1234"}),
            "305 3 synced 12 105 40 SSB K1ABC 59  1234");
  station.SetGarbleExchangeEvery(1);
  // The summary keeps band=40, as a synced contact on 20 does not switch the station.
  station.LogSynced({1, "20", "CW", "K1ABC", "599 05"});
  EXPECT_EQ(SummaryLine(9, 3, station, true, true),
            "9 3 summary contacts=0 chars=3 cutoffs=0 rate=0.0 band=40 mode=CW dropped=0 "
            "garbled-exchanges=1");
}

// A line needs time, station and event with exactly one blank between them; the rest may be empty.
// The zeros and empty strings in rows that do not parse are not compared.
TEST(RecordLineTest, ParsedBackIntoTheirFields) {
  struct Case {
    std::string_view line;
    bool parses;
    std::int64_t ms;
    int station;
    std::string_view event;
    std::string_view rest;
  };
  // clang-format off
  const Case cases[] = {
      {"12 3 open TL - Contest [STN3]",     true,  12, 3, "open",  "TL - Contest [STN3]"},
      {"9 3 close",                         true,  9,  3, "close", ""},
      {"5 3 entry contact F\xE9X",          true,  5,  3, "entry", "contact F\xE9X"},
      {"0 0 clock 2026-12-17T04:05:06.789Z", true,  0,  0, "clock", "2026-12-17T04:05:06.789Z"},
      {"12 3",                              false, 0,  0, "",      ""},
      {"12  3 open",                        false, 0,  0, "",      ""},
      {"x 3 open",                          false, 0,  0, "",      ""},
      {"",                                  false, 0,  0, "",      ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto line = ParseRecordLine(c.line);
    ASSERT_EQ(line.has_value(), c.parses) << c.line;
    if (line) {
      EXPECT_EQ(line->ms, c.ms) << c.line;
      EXPECT_EQ(line->station, c.station) << c.line;
      EXPECT_EQ(line->event, c.event) << c.line;
      EXPECT_EQ(line->rest, c.rest) << c.line;
    }
  }
}

TEST(RecordLineTest, EntryAndSyncedLinesReadBackWithTheirExchange) {
  // clang-format off
  const struct {
    std::string_view rest;
    std::string_view kind, text;
  } entries[] = {
      {"contact K1ABC",              "contact", "K1ABC"},
      {"contact K1ABC 599 05",       "contact", "K1ABC 599 05"},
      {"empty",                      "empty",   ""},
      {"cutoff K1 EXIT",             "cutoff",  "K1 EXIT"},
  };
  // clang-format on
  for (const auto& c : entries) {
    const EntryFields fields = ParseEntryFields(c.rest);
    EXPECT_EQ(fields.kind, c.kind) << c.rest;
    EXPECT_EQ(fields.text, c.text) << c.rest;
  }

  for (const std::string_view exchange : {"", "599 05", "59  1234", "5\xE9\xE9 \xFF"}) {
    const std::string line =
        SyncedLine(305, 3, 12, {105, "40", "SSB", "K1ABC", std::string(exchange)});
    const auto fields = ParseSyncedFields(ParseRecordLine(line)->rest);
    ASSERT_TRUE(fields) << line;
    EXPECT_EQ(fields->from, 12);
    EXPECT_EQ(fields->ms, 105);
    EXPECT_EQ(fields->band, "40");
    EXPECT_EQ(fields->mode, "SSB");
    EXPECT_EQ(fields->call, "K1ABC");
    EXPECT_EQ(fields->exchange, exchange) << line;
  }
  // Each of these lacks a field, has an empty one where two blanks meet, or has a letter in a
  // number. Only the exchange may be left out.
  for (const std::string_view bad :
       {"", "12", "12 105", "12 105 40", "12 105 40 CW", "x 105 40 CW K1", "12 105  CW K1",
        "12 105 40  K1", "12 1x5 40 CW K1"}) {
    EXPECT_FALSE(ParseSyncedFields(bad)) << bad;
  }
}

// A blank or unreadable line keeps its place as an empty optional, so indexes match the lines of
// the text. A newline at the end adds no further line.
TEST(RecordLineTest, TextSplitIntoItsLines) {
  const auto lines = ParseRecordLines("0 0 clock X\n12 3 char 75\n\nbad\n13 3 close");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]->rest, "X");
  EXPECT_EQ(lines[1]->ms, 12);
  EXPECT_EQ(lines[1]->rest, "75");
  EXPECT_FALSE(lines[2]);
  EXPECT_FALSE(lines[3]);
  EXPECT_EQ(lines[4]->event, "close");
  EXPECT_EQ(ParseRecordLines("9 1 close\n").size(), 1u);
  EXPECT_TRUE(ParseRecordLines("").empty());
}

// The name runs from the last [ to the next blank or ], so [A and [B] are passed over and op:XYZ
// is left out.
TEST(RecordLineTest, StationNameIsTheTagOfTheTitle) {
  EXPECT_EQ(StationNameInTitle("TL - Contest [STN3]"), "STN3");
  EXPECT_EQ(StationNameInTitle("TL - Contest [STN3 op:XYZ]"), "STN3");
  EXPECT_EQ(StationNameInTitle("TL - [A [B] [S-07]"), "S-07");
  EXPECT_EQ(StationNameInTitle("TL - Contest"), "");
}

// Rates are rounded, not cut: 119.96 becomes 120.0 rather than 119.9.
TEST(RecordLineTest, RatesHaveOneDecimal) {
  EXPECT_EQ(FormatRate(0.0), "0.0");
  EXPECT_EQ(FormatRate(119.96), "120.0");
  EXPECT_EQ(FormatRate(7200.04), "7200.0");
  EXPECT_EQ(FormatRate(123.45678), "123.5");
}

}  // namespace
}  // namespace stationsim
