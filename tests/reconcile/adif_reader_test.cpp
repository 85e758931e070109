/*
 * Pins a strict ADIF reader that returns a plain list of contacts. Records that are complete and
 * well formed come back in file order; a record without a CALL, a real date or a valid time makes
 * the whole text unusable, with no partial result. The error names file and line, and a round trip
 * through stationsim's writer checks that both sides agree on the format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utc_time.h"
#include "expect_unusable.h"
#include "reconcile/adif_reader.h"
#include "stationsim/adif_log.h"

namespace reconcile {

// Lets GoogleTest print contacts readably when two lists differ. It marks times known only to the
// minute, since 04:05 from "0405" and 04:05:00 from "040500" have the same utcMs.
void PrintTo(const LoggedContact& c, std::ostream* os) {
  *os << UtcIsoText(c.utcMs) << (c.minuteOnly ? " (minute) " : " ") << c.call << " " << c.band
      << " " << c.mode;
}

namespace {

constexpr std::int64_t kDay = 1797465600000LL;  // 2026-12-17T00:00:00.000Z
// Since the clock part is 14706 seconds, the HHMM case, which has no seconds, expects exactly 6000
// ms less.
constexpr std::int64_t kAt040506 = kDay + ((4 * 60 + 5) * 60 + 6) * 1000;

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<LoggedContact> contacts;
};

// Fields before <EOH> do not leak into the first record: the header's CALL "HEAD" is not returned.
// The length decides where data ends, so the "<EOR>" inside the five bytes of COMMENT does not
// close the record.
TEST(AdifReaderTest, ReadsRealWorldShapes) {
  const std::vector<GoodCase> cases = {
      {"header, CRLF, upper case",
       "Exported by a logger\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:4>Test\r\n<EOH>\r\n"
       "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040506 <BAND:3>20m <MODE:2>CW <EOR>\r\n",
       {{kAt040506, false, "K1ABC", "20m", "CW"}}},
      {"lower-case tags, no header, HHMM",
       "<call:5>k1abc<qso_date:8>20261217<time_on:4>0405<eor>",
       {{kAt040506 - 6000, true, "k1abc", "", ""}}},
      {"type letters, unknown fields and a header field CALL",
       "<CALL:4>HEAD<EOH><RST_SENT:3:S>599<CALL:5:S>K1ABC<QSO_DATE:8:D>20261217"
       "<TIME_ON:6:T>040506<COMMENT:10>a <CALL:1> <EOR>",
       {{kAt040506, false, "K1ABC", "", ""}}},
      {"lengths count bytes, non-ASCII included",
       "<NAME:6>J\xC3\xBCrgen<CALL:4>F\xC3\xA9X<QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>",
       {{kAt040506, false, "F\xC3\xA9X", "", ""}}},
      {"end blanks of the call dropped, field data may hold '<'",
       "<COMMENT:5><EOR><CALL:7> K1ABC <QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>\n\n",
       {{kAt040506, false, "K1ABC", "", ""}}},
      {"no records", "header only\n<EOH>\n", {}},
      {"empty file", "", {}},
  };
  for (const GoodCase& c : cases) {
    EXPECT_EQ(ReadAdif(c.text, "log.adi"), c.contacts) << c.name;
  }
}

// A new Station is expected to log on 20m in CW until the lines "40" and "SSB" change it, so the
// two contacts differ in band and mode.
TEST(AdifReaderTest, ReadsBackWhatStationsimWrites) {
  stationsim::Station station;
  for (char c : std::string("K1ABC\r40\rSSB\rW2XYZ\r")) {
    station.Receive(static_cast<unsigned char>(c), 2000);
  }
  // Starts off a whole second on purpose: the 789 ms are lost in the file's HHMMSS time, and only
  // the 2000 ms of the typed input remain in the expected values.
  const std::int64_t startMs = kAt040506 + 789;
  EXPECT_EQ(ReadAdif(stationsim::AdifLogText("STN1", station, startMs), "STN1.adi"),
            (std::vector<LoggedContact>{{kAt040506 + 2000, false, "K1ABC", "20m", "CW"},
                                        {kAt040506 + 2000, false, "W2XYZ", "40m", "SSB"}}));
}

struct BadCase {
  std::string text;
  // Matched as a part of the message, as "has no TIME_ON" shows, which starts after the file and
  // line.
  const char* message;  // names the file and line
};

// Digits alone are not enough: 20260230 is no calendar day, 2460 has no such hour, and 04050 has
// neither four nor six digits.
TEST(AdifReaderTest, UnusableInputNamesFileAndLine) {
  // A good record in front proves that the line count moves on and that one bad record is enough
  // to refuse a text whose beginning was fine.
  const std::string record = "<CALL:5>K1ABC<QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>\r\n";
  const std::vector<BadCase> cases = {
      {record + "<CALL:5>K1A", "log.adi:2: the field CALL runs past the end of the file"},
      {record + "<CALL:5>K1ABC<QSO_DATE:8>20261217\r\n", "log.adi:2: the last record has no <EOR>"},
      {record + "<CALL:5>K1ABC<QSO_DA", "log.adi:2: a tag is not closed"},
      {record + "<CALL:x>K<EOR>", "log.adi:2: the field CALL has a bad length 'x'"},
      {record + "<CALL:-1>K<EOR>", "log.adi:2: the field CALL has a bad length"},
      {record + "<CALL:9999999999>K<EOR>", "log.adi:2: the field CALL has a bad length"},
      {record + "\r\n<CALL:>K<EOR>", "log.adi:3: the field CALL has a bad length ''"},
      {record + "a < b > c\r\n", "log.adi:2: a bad tag"},
      {"<QSO_DATE:8>20261217<TIME_ON:6>040506<EOR>", "log.adi:1: a record without a CALL"},
      {"<CALL:5>K1ABC<QSO_DATE:8>20260230<TIME_ON:6>040506<EOR>",
       "log.adi:1: the record of "
       "K1ABC has no QSO_DATE"},
      {"<CALL:5>K1ABC<QSO_DATE:8>20261217<TIME_ON:5>04050<EOR>", "has no TIME_ON like 0405"},
      {"<CALL:5>K1ABC<QSO_DATE:8>20261217<TIME_ON:4>2460<EOR>", "has no TIME_ON"},
  };
  for (const BadCase& c : cases) {
    ExpectUnusable([&] { ReadAdif(c.text, "log.adi"); }, c.message, c.text);
  }
}

}  // namespace
}  // namespace reconcile
