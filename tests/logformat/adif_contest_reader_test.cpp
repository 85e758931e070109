/*
 * Feeds ADIF text held in memory to ReadAdifContestLog and compares the ContestLog that comes
 * back. Three outcomes are kept apart: a record that reads becomes a contact, a record with a
 * missing or unusable field is skipped and noted with its cause, and text that breaks the tag
 * syntax makes the whole call throw AdifFault. Contacts and skipped records share one numbering,
 * by record from 1 and not by line of text, while AdifFault gives a line of text.
 */
#include "logformat/adif_contest_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logformat/adif_reader.h"
#include "support/contact_text.h"

namespace {

// A complete record but for CALL and the end marker. Cases put CALL before or after it; with the
// end marker alone it is a record to be skipped as NoCall.
const std::string kRest = "<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<MODE:2>CW";
// The contact several rows expect: record 1, with date and time joined and the band without its m.
// The sent side is empty, as those records carry no station call and no sent exchange.
const ContactText kK8mp = {1, "20", "CW", "2024-11-23 00:00", "", "K8MP"};

struct OddityCase {
  const char* oddity;
  std::string text;
  std::size_t contacts;
  ContactText last;  // the last contact read
  // Zero means that no frequency is kept. FREQ 14.02512 gives 14025, the part below 1 kHz being
  // lost; BAND 20m with FREQ 7.025 gives 0, as 7025 kHz lies outside the band that won.
  std::int64_t frequencyKhz = 0;
};

// What real exports show, one row each; every file here is read whole.
TEST(AdifContestReaderTest, ReadsWhatRealExportsShow) {
  // clang-format off
  const std::vector<OddityCase> cases = {
      {"a header, CR LF, blanks between fields",
       "Exported by a logger\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n"
       "<CALL:4>K8MP <QSO_DATE:8>20241123 <TIME_ON:4>0000 <BAND:3>20m <MODE:2>CW <EOR>\r\n",
       1, kK8mp},
      {"no header", "<CALL:4>K8MP" + kRest + "<EOR>", 1, kK8mp},
      {"header only", "header\n<ADIF_VER:5>3.1.4\n<EOH>\n", 0, {}},
      {"lower-case tags and markers, an upper-case band",
       "<eoh><call:4>K8MP<qso_date:8>20241123<time_on:4>0000<band:3>20M<mode:2>cw<eor>",
       1, kK8mp},
      {"EOR in mixed case, a type letter, fields in any order",
       "<EOH><MODE:2>CW<BAND:3>20m<TIME_ON:4:T>0000<QSO_DATE:8:D>20241123<CALL:4:S>K8MP<Eor>",
       1, kK8mp},
      {"HHMMSS keeps its minute",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:6>235959<BAND:3>40m<MODE:2>CW<EOR>",
       1, {1, "40", "CW", "2024-11-23 23:59", "", "K8MP"}},
      {"FREQ in MHz gives the band and the frequency",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<FREQ:8>14.02512<MODE:2>CW<EOR>",
       1, kK8mp, 14025},
      {"BAND wins over FREQ, which is the frequency where it lies in that band",
       "<CALL:4>K8MP" + kRest + "<FREQ:6>14.025<EOR><CALL:4>K1LZ" + kRest + "<FREQ:5>7.025<EOR>",
       2, {2, "20", "CW", "2024-11-23 00:00", "", "K1LZ"}, 0},
      {"a field it does not read running into the next tag (a length counting CR LF)",
       "<CALL:4>K8MP<ADDRESS:14>1 Street\nTown" + kRest + "<EOR>", 1, kK8mp},
      {"a BAND that is no logger's band falls back on FREQ",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:4>630m<FREQ:6>14.000<MODE:2>CW<EOR>",
       1, kK8mp, 14000},
      {"VHF and microwave band names",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:4>70cm<MODE:2>FM<EOR>"
       "<CALL:4>W2SZ<QSO_DATE:8>20241123<TIME_ON:4>0001<BAND:4>23CM<MODE:3>SSB<EOR>",
       2, {2, "1.2G", "SSB", "2024-11-23 00:01", "", "W2SZ"}},
      {"SSB's submode, and a submode written as the mode",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<MODE:3>SSB<SUBMODE:3>USB<EOR>"
       "<CALL:4>K1LZ<QSO_DATE:8>20241123<TIME_ON:4>0001<BAND:3>20m<MODE:3>LSB<EOR>",
       2, {2, "20", "SSB", "2024-11-23 00:01", "", "K1LZ"}},
      {"data modes by their mode or submode",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<MODE:3>FT8<EOR>"
       "<CALL:4>K1LZ<QSO_DATE:8>20241123<TIME_ON:4>0001<BAND:3>20m<MODE:4>MFSK<SUBMODE:3>FT4<EOR>"
       "<CALL:4>W1AW<QSO_DATE:8>20241123<TIME_ON:4>0002<BAND:3>20m<MODE:5>PSK31<EOR>",
       3, {3, "20", "DIGI", "2024-11-23 00:02", "", "W1AW"}},
      {"RTTY",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<MODE:4>RTTY<EOR>",
       1, {1, "20", "RTTY", "2024-11-23 00:00", "", "K8MP"}},
      {"the exchanges in their fixed order, whatever the record's",
       "<CQZ:2>04<SRX:3>119<RST_RCVD:3>599<CALL:4>K8MP" + kRest +
       "<STX:1>5<RST_SENT:3>599<STATION_CALLSIGN:4>K1LZ<OPERATOR:4>W1XX<EOR>",
       1, {1, "20", "CW", "2024-11-23 00:00", "K1LZ 599 5", "K8MP 599 119 04"}},
      {"SRX_STRING and STX_STRING stand for SRX and STX, their words apart",
       "<SRX_STRING:12>0002 M 64 MI<SRX:1>2<CALL:4>K8LX" + kRest +
       "<STX_STRING:14>0001 U 69  STX<STX:1>1<OPERATOR:4>K5NZ<EOR>",
       1, {1, "20", "CW", "2024-11-23 00:00", "K5NZ 0001 U 69 STX", "K8LX 0002 M 64 MI"}},
      {"a contest's exchange fields: name and state, class and section",
       "<STATE:2>KS<NAME:3>JIM<CALL:4>AC0E" + kRest + "<EOR>"
       "<ARRL_SECT:2>CT<CLASS:2>3A<CALL:4>W1AW" + kRest + "<EOR>",
       2, {2, "20", "CW", "2024-11-23 00:00", "", "W1AW 3A CT"}},
      {"end blanks dropped, data holding '<' and non-ASCII bytes",
       "<COMMENT:5><EOR><NAME:7>J\xC3\xBCrgen<CALL:6> K8MP " + kRest + "<EOR>\n",
       1, {1, "20", "CW", "2024-11-23 00:00", "", "K8MP J\xC3\xBCrgen"}},
      {"an end-of-file marker after the last record",
       "<CALL:4>K8MP" + kRest + "<EOR>\n<APP_END:3>EOF\x1a", 1, kK8mp},
  };
  // clang-format on
  for (const OddityCase& c : cases) {
    SCOPED_TRACE(c.oddity);
    const ContestLog log = ReadAdifContestLog(c.text);
    EXPECT_EQ(log.skippedCount, 0u);
    // ASSERT leaves the whole test at the first wrong count, so later rows do not run; without it,
    // back() below could be called on an empty vector.
    ASSERT_EQ(log.contacts.size(), c.contacts);
    if (c.contacts == 0) continue;
    // The received side starts with the call and has an order of its own: a record giving CQZ 04,
    // SRX 119, RST_RCVD 599 and then CALL K8MP must still read K8MP 599 119 04. For the sent side,
    // STATION_CALLSIGN goes before OPERATOR, which serves where the former is absent.
    EXPECT_EQ(TextOf(log.contacts.back()), c.last);
    EXPECT_EQ(log.contacts.back().frequencyKhz, c.frequencyKhz);
  }
}

// One unreadable record and what must be noted about it. Lengths count bytes: in the last row the
// name takes 7 bytes in UTF-8 and the line feed one, so a length of 9 also takes the opening
// bracket of the next tag.
struct SkippedCase {
  const char* what;
  std::string record;
  ContactFault fault;
  // The offending value as logged, such as 20241131 for a day November does not have; empty where
  // the field is missing, blank or overrun.
  std::string field;
};

// Each record is the second of its file, between two good ones: it is skipped with its number,
// and the records around it are read.
TEST(AdifContestReaderTest, SkipsARecordItCannotReadWithItsNumberAndCause) {
  // clang-format off
  const std::vector<SkippedCase> cases = {
      {"no CALL",             kRest + "<EOR>",                                   ContactFault::NoCall,      ""},
      {"a blank CALL",        "<CALL:2>  " + kRest + "<EOR>",                    ContactFault::NoCall,      ""},
      {"no QSO_DATE",
       "<CALL:4>K8MP<TIME_ON:4>0000<BAND:3>20m<MODE:2>CW<EOR>",                  ContactFault::BadDate,     ""},
      {"a QSO_DATE that is no day",
       "<CALL:4>K8MP<QSO_DATE:8>20241131<TIME_ON:4>0000<BAND:3>20m<MODE:2>CW<EOR>", ContactFault::BadDate, "20241131"},
      {"a QSO_DATE with dashes",
       "<CALL:4>K8MP<QSO_DATE:10>2024-11-23<TIME_ON:4>0000<BAND:3>20m<MODE:2>CW<EOR>", ContactFault::BadDate, "2024-11-23"},
      {"a TIME_ON that is no time",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>2460<BAND:3>20m<MODE:2>CW<EOR>", ContactFault::BadTime, "2460"},
      {"a TIME_ON of 5 digits",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:5>12345<BAND:3>20m<MODE:2>CW<EOR>", ContactFault::BadTime, "12345"},
      {"no BAND and no FREQ",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<MODE:2>CW<EOR>",         ContactFault::NoBand,      ""},
      {"an unknown BAND and no FREQ",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:5>2190m<MODE:2>CW<EOR>", ContactFault::NoBand, "2190m"},
      {"a FREQ in no band",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<FREQ:4>14.5<MODE:2>CW<EOR>", ContactFault::NoBand, "14.5"},
      {"an unknown mode",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<MODE:4>SSTV<EOR>", ContactFault::UnknownMode, "SSTV"},
      {"no mode",
       "<CALL:4>K8MP<QSO_DATE:8>20241123<TIME_ON:4>0000<BAND:3>20m<EOR>",        ContactFault::UnknownMode, ""},
      {"a length that runs into the next tag",
       "<CALL:4>K8MP<NAME:9>J\xC3\xBCrgen\n" + kRest + "<EOR>",                   ContactFault::FieldRunsIntoTag, ""},
  };
  // clang-format on
  const std::string good = "<CALL:4>K1LZ" + kRest + "<EOR>\n";
  for (const SkippedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ContestLog log = ReadAdifContestLog("<EOH>\n" + good + c.record + "\n" + good);
    ASSERT_EQ(log.contacts.size(), 2u);
    EXPECT_EQ(log.contacts[0].line, 1);
    EXPECT_EQ(log.contacts[1].line, 3);
    EXPECT_EQ(log.skippedCount, 1u);
    ASSERT_EQ(log.skipped.size(), 1u);
    EXPECT_EQ(log.skipped[0].line, 2);
    EXPECT_EQ(log.skipped[0].fault, c.fault);
    EXPECT_EQ(log.skipped[0].field, c.field);
  }
}

TEST(AdifContestReaderTest, CountsEverySkippedRecordAndListsTheFirstOnes) {
  std::string text = "<EOH>\n";
  // Each record lacks CALL. Sixty must not be fewer than kListedSkippedLines, or the list would
  // never fill and the size check would fail.
  for (int i = 0; i < 60; ++i) text += kRest + "<EOR>\n";
  const ContestLog log = ReadAdifContestLog(text);
  EXPECT_TRUE(log.contacts.empty());
  EXPECT_EQ(log.skippedCount, 60u);
  ASSERT_EQ(log.skipped.size(), kListedSkippedLines);
  // As the bad records are numbered from 1 without a gap, the last one listed has the limit itself
  // as its number.
  EXPECT_EQ(log.skipped.back().line, static_cast<int>(kListedSkippedLines));
}

struct FaultCase {
  const char* what;
  std::string text;
  int line;
};

// A file that is not ADIF throughout is refused, not read in part.
TEST(AdifContestReaderTest, RefusesAFileThatIsNotAdifThroughout) {
  // clang-format off
  const std::vector<FaultCase> cases = {
      {"cut off inside a record", "<EOH>\n<CALL:4>K8MP" + kRest + "<EOR>\n<CALL:4>K1LZ<QSO_DA", 3},
      {"a bad length",            "<EOH>\n\n<CALL:x4>K8MP" + kRest + "<EOR>\n",                 3},
      {"a bad tag",               "<EOH>\n<CALL:4>K8MP<a,b:1>x" + kRest + "<EOR>\n",            2},
  };
  // clang-format on
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadAdifContestLog(c.text);
      // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
      // rows still run.
      ADD_FAILURE() << "read";
    } catch (const AdifFault& fault) {
      EXPECT_EQ(fault.Line(), c.line);
    }
  }
}

}  // namespace
