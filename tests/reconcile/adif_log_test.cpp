/*
 * Pins how ADIF text becomes a StationLog and where reading gives up. A record that is complete
 * but unusable is listed in unread while its neighbours are still read; a file that ends inside a
 * record, or has a malformed tag or length, is refused with an error naming file and line. Wrong
 * data lengths lie between the two: they are reinterpreted as characters where that fits, or cost
 * one record. A last check reads back what stationsim writes, which ties the two sides of the
 * format together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utc_time.h"
#include "expect_unusable.h"
#include "reconcile/adif_log.h"
#include "stationsim/adif_log.h"

namespace reconcile {

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace. Without it a failed comparison would show a contact as raw bytes. The grain is
// printed too, because contacts with equal times can differ in it.
void PrintTo(const LoggedContact& c, std::ostream* os) {
  *os << UtcIsoText(c.utcMs) << " (grain " << static_cast<int>(c.grain) << ") " << c.call << " "
      << c.band << " " << c.mode << " " << c.exchange;
}

namespace {

constexpr std::int64_t kDay = 1797465600000LL;  // 2026-12-17T00:00:00.000Z
// 04:05:06 after midnight is 4 * 60 + 5 = 245 minutes, or 14706 seconds, so this is kDay +
// 14706000 ms.
constexpr std::int64_t kAt040506 = kDay + ((4 * 60 + 5) * 60 + 6) * 1000;

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<LoggedContact> contacts;
  std::vector<UnreadRecord> unread = {};
  // How many fields had a length that fitted only when counted in characters. DJ\xC3\x98GM has 6
  // bytes but 5 characters, so "<CALL:5>" before it counts once, and "<NAME:6>" before
  // J\xC3\xBCrgen makes it 2.
  std::int64_t characterLengths = 0;
};

// Completes a record after its CALL with the time that At040506 expects. Its line end puts
// whatever is appended next on a new line, which the line numbers in unread rely on.
const std::string kRest = "<QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>\r\n";

// Band and mode are empty, so this suits records without BAND, MODE or a FREQ that lies on a band.
// The exchange comes from NAME in these cases; COMMENT and RST_SENT do not enter it.
LoggedContact At040506(const char* call, const char* exchange = "") {
  return {kAt040506, TimeGrain::Second, call, "", "", exchange};
}

// Byte lengths come first: "<CALL:6>" before DJ\xC3\x98GM ends exactly at the next tag and is
// taken as it is. A length that is too long is caught by the tag it runs into: "line1\nline2" has
// 11 bytes, so 12 reaches one byte into "<QSO_DATE:". The hint about CR LF is given only where the
// data holds line ends.
TEST(AdifLogTest, ReadsRealWorldShapes) {
  const std::vector<GoodCase> cases = {
      {"header, CRLF, upper case",
       "Exported by a logger\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:4>Test\r\n<EOH>\r\n"
       "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040506 <BAND:3>20m <MODE:2>CW <EOR>\r\n",
       {{kAt040506, TimeGrain::Second, "K1ABC", "20m", "CW"}}},
      {"lower-case tags, no header, HHMM",
       "<call:5>k1abc<qso_date:8>20261217<time_on:4>0405<eor>",
       {{kAt040506 - 6000, TimeGrain::Minute, "k1abc", "", ""}}},
      {"type letters, unknown fields and a header field CALL",
       "<CALL:4>HEAD<EOH><RST_SENT:3:S>599<CALL:5:S>K1ABC<QSO_DATE:8:D>20261217"
       "<TIME_ON:6:T>040506<COMMENT:10>a <CALL:1> <EOR>",
       {At040506("K1ABC")}},
      {"lengths count bytes, non-ASCII included",
       "<NAME:7>J\xC3\xBCrgen<CALL:4>F\xC3\xA9X" + kRest,
       {At040506("F\xC3\xA9X", "J\xC3\xBCrgen")}},
      {"end blanks of the call dropped, field data may hold '<'",
       "<COMMENT:5><EOR><CALL:7> K1ABC " + kRest + "\n",
       {At040506("K1ABC")}},
      {"no records", "header only\n<EOH>\n", {}},
      {"empty file", "", {}},
      {"field names with blanks and brackets, skipped by their length",
       "<EOH>\r\n<CALL:5>K1ABC <Seq (S):3>001 <Seq (R):3>792 <My Field [x]:2:S>ab " + kRest,
       {At040506("K1ABC")}},
      {"an end-of-file marker after the last record",
       "<EOH>\r\n<CALL:5>K1ABC" + kRest + "<APP_LOGGER_EOF:1>Y\r\n",
       {At040506("K1ABC")}},
      {"after the last record: a marker, a field running past the end, an open tag",
       "<CALL:5>K1ABC" + kRest + "<APP_END><APP_X_NOTE:40>short\r\n",
       {At040506("K1ABC")}},
      {"an unfinished tag after the last record",
       "<CALL:5>K1ABC" + kRest + "<APP_X",
       {At040506("K1ABC")}},
      {"blank records of an early backup are listed, the rest read",
       "<EOH>\r\n<call:0><qso_date:8>20261217<eor>\r\n<call:0><eor>\r\n<CALL:5>K1ABC" + kRest,
       {At040506("K1ABC")},
       {{2, "a record without a CALL"}, {3, "a record without a CALL"}}},
      {"a QSL report without TIME_ON, a bad date, a bad time",
       "<CALL:5>W2XYZ<QSO_DATE:8>20261217<EOR>\n<CALL:5>DL1AA<QSO_DATE:8>20260230"
       "<TIME_ON:4>0405<EOR>\n<CALL:5>G4ABC<QSO_DATE:8>20261217<TIME_ON:4>2460<EOR>\n"
       "<CALL:5>F5XYZ<QSO_DATE:8>20261217<TIME_ON:5>04050<EOR>\n<CALL:5>K1ABC" +
           kRest,
       {At040506("K1ABC")},
       {{1, "the record of W2XYZ has no TIME_ON like 0405 or 040506"},
        {2, "the record of DL1AA has no QSO_DATE like 20261217"},
        {3, "the record of G4ABC has no TIME_ON like 0405 or 040506"},
        {4, "the record of F5XYZ has no TIME_ON like 0405 or 040506"}}},
      {"dates outside the years 1900 to 9999",
       "<CALL:5>W2XYZ<QSO_DATE:8>18991231<TIME_ON:4>0405<EOR>\n<CALL:5>K1ABC" + kRest,
       {At040506("K1ABC")},
       {{1, "the QSO_DATE 18991231 of W2XYZ is not in the years 1900 to 9999"}}},
      // A length in characters: read by bytes, DJ0GM with a slashed zero would lose its M.
      {"a length in characters, ending just before the next tag",
       "<CALL:5>DJ\xC3\x98GM <NAME:6>J\xC3\xBCrgen" + kRest,
       {At040506("DJ\xC3\x98GM", "J\xC3\xBCrgen")},
       {},
       2},
      {"a length in characters, ending inside a character by bytes",
       "<CALL:2>D\xC3\x98" + kRest,
       {At040506("D\xC3\x98")},
       {},
       1},
      // BAND is kept as written; FREQ (MHz) stands for it only when it is absent.
      {"BAND and MODE, FREQ without BAND, FREQ beside BAND, a FREQ on no band",
       "<CALL:5>K1ABC<BAND:4> 40M <MODE:3>SSB<FREQ:6>14.025" + kRest +
           "<CALL:5>W2XYZ<FREQ:8>14.02500<MODE:2>CW" + kRest + "<CALL:5>DL1AA<FREQ:5>1.810" +
           kRest + "<CALL:5>G4ABC<FREQ:4>13.5<MODE:2>CW" + kRest + "<CALL:5>F5XYZ<FREQ:3>abc" +
           kRest,
       {{kAt040506, TimeGrain::Second, "K1ABC", "40M", "SSB"},
        {kAt040506, TimeGrain::Second, "W2XYZ", "20m", "CW"},
        {kAt040506, TimeGrain::Second, "DL1AA", "160m", ""},
        {kAt040506, TimeGrain::Second, "G4ABC", "", "CW"},
        At040506("F5XYZ")}},
      // A length too long leaves its record unread; reading goes on at the first known tag in the
      // data, so a record it swallowed the start of is read.
      {"a multi-line field whose length counts CR LF in a file with LF",
       "<CALL:5>K1ABC" + kRest + "<CALL:5>W2XYZ <COMMENT:12>line1\nline2" + kRest +
           "<CALL:5>DL1AA" + kRest,
       {At040506("K1ABC"), At040506("DL1AA")},
       {{2,
         "the data of COMMENT runs into the next tag '<QSO_DATE:': its length 12 is too long (does "
         "it count CR LF line ends where the file has LF?)"}}},
      {"a length that swallows the record's end and the next record's start",
       "<CALL:5>W2XYZ<COMMENT:26>a\nb\nc<EOR>\n<CALL:5>K1ABC" + kRest,
       {At040506("K1ABC")},
       {{1,
         "the data of COMMENT runs into the next tag '<QSO_DATE:': its length 26 is too long (does "
         "it count CR LF line ends where the file has LF?)"}}},
      {"a length too long on one line, the tag it runs into ending the record",
       "<CALL:5>K1ABC" + kRest + "<CALL:6>W2XYZ<EOR>\r\n<CALL:5>DL1AA" + kRest,
       {At040506("K1ABC"), At040506("DL1AA")},
       {{2, "the data of CALL runs into the next tag '<EOR>': its length 6 is too long"}}},
      {"a length in bytes that a character reading would also fit stays bytes",
       "<CALL:6>DJ\xC3\x98GM<COMMENT:3>abc" + kRest,
       {At040506("DJ\xC3\x98GM")}},
  };
  // All three results are compared for each case, so a case that names no unread records also
  // proves that nothing was dropped silently.
  for (const GoodCase& c : cases) {
    const StationLog log = ReadAdif(c.text, "log.adi");
    EXPECT_EQ(log.contacts, c.contacts) << c.name;
    EXPECT_EQ(log.unread, c.unread) << c.name;
    EXPECT_EQ(log.characterLengths, c.characterLengths) << c.name;
    EXPECT_EQ(log.label, "log.adi");
  }
}

// The first contact is expected on 20m in CW although nothing set them, so this also depends on
// the values a new Station starts with. The typed lines "40" and "SSB" then change both for W2XYZ.
TEST(AdifLogTest, ReadsBackWhatStationsimWrites) {
  stationsim::Station station;
  // Each character arrives at 2000 ms, and \r ends a typed line, so both contacts get the same
  // time.
  for (char c : std::string("K1ABC\r40\rSSB\rW2XYZ\r")) {
    station.Receive(static_cast<unsigned char>(c), 2000);
  }
  // The extra 789 ms test the loss of precision: 04:05:06.789 plus 2000 ms is 04:05:08.789, and
  // the file holds whole seconds, so the contact reads back as kAt040506 + 2000.
  const std::int64_t startMs = kAt040506 + 789;
  EXPECT_EQ(
      ReadAdif(stationsim::AdifLogText("STN1", station, startMs), "STN1.adi").contacts,
      (std::vector<LoggedContact>{{kAt040506 + 2000, TimeGrain::Second, "K1ABC", "20m", "CW"},
                                  {kAt040506 + 2000, TimeGrain::Second, "W2XYZ", "40m", "SSB"}}));
}

struct BadCase {
  std::string text;
  // May be just the start of the message: some rows stop at "has a bad length", while others go on
  // to the quoted text.
  const char* message;  // names the file and line
};

TEST(AdifLogTest, UnusableInputNamesFileAndLine) {
  const std::string record = "<CALL:5>K1ABC<QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>\r\n";
  // Field names are reported in upper case, so "<call:-1>" is named CALL. A control byte from the
  // file is shown as the text \x1B, which keeps it from acting on the terminal that prints the
  // message.
  const std::vector<BadCase> cases = {
      {record + "<CALL:5>K1A", "log.adi:2: the file ends inside a record, before its <EOR>"},
      {record + "<CALL:5>K1ABC<QSO_DATE:8>20261217\r\n",
       "log.adi:2: the file ends inside a record"},
      {record + "<CALL:5>K1ABC<QSO_DA", "log.adi:2: the file ends inside a record"},
      {record + "<APP_X:1>Y\r\n<QSO_DATE:8>2026", "log.adi:2: the file ends inside a record"},
      {record + "<CALL:5>K1ABC " + record.substr(13, 37) + "<EO",
       "log.adi:2: the file ends inside"},
      {record + "<CALL:x>K<EOR>", "log.adi:2: the field CALL has a bad length 'x'"},
      {record + "<call:-1>K<EOR>", "log.adi:2: the field CALL has a bad length"},
      {record + "<CALL:9999999999>K<EOR>", "log.adi:2: the field CALL has a bad length"},
      {record + "\r\n<CALL:>K<EOR>", "log.adi:3: the field CALL has a bad length ''"},
      {record + "<CALL:7\x1B[2J>K<EOR>", "log.adi:2: the field CALL has a bad length '7\\x1B[2J'"},
      {record + "a < b > c\r\n", "log.adi:2: a bad tag '< b >'"},
      {record + "<CA,LL:5>K1ABC<EOR>", "log.adi:2: a bad tag '<CA,LL:5>'"},
      {record + "<CALL{1}:5>K1ABC<EOR>", "log.adi:2: a bad tag"},
  };
  for (const BadCase& c : cases) {
    // The call is wrapped in a lambda so that it runs, and throws, inside the helper and not while
    // the arguments are being evaluated.
    ExpectUnusable([&] { ReadAdif(c.text, "log.adi"); }, c.message, c.text);
  }
}

}  // namespace
}  // namespace reconcile
