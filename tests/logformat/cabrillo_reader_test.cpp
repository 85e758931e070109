/*
 * Reads Cabrillo text with ReadCabrillo and checks the contacts, the skipped lines and the header
 * values it returns. A QSO line does not mark where its sent side ends, nor whether a last digit
 * is a transmitter id, so the layout has to come from the file's other lines and its header; many
 * rows therefore pair a regular line with the odd one. Numbers are lines of the text from 1,
 * header and blank lines included. A line that cannot be read is skipped and noted, and the rest
 * of the file is still read.
 */
#include "logformat/cabrillo_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/contact_text.h"

namespace {

const std::string kHead = "START-OF-LOG: 3.0\nCONTEST: CQ-WW-CW\nCALLSIGN: K1LZ\n";
const std::string kK8mp = "QSO: 14001 CW 2024-11-23 0000 K1LZ 599 05 K8MP 599 04";
const ContactText kK8mpAt4 = {4, "20", "CW", "2024-11-23 00:00", "K1LZ 599 05", "K8MP 599 04"};

struct OddityCase {
  const char* oddity;
  std::string text;
  std::size_t contacts;
  // A last value after the received side is the transmitter id, taken off the exchange. Where only
  // half the lines end in such a digit, CATEGORY-TRANSMITTER decides: W9ZR 599 8 1 becomes W9ZR
  // 599 8 with id 1 under TWO, and stays whole under ONE. In the file whose single QSO line ends
  // in 0, that 0 is an id even under ONE.
  ContactText last;  // the last contact read
  // Lines counted as skipped. X-QSO, QTC and X-QTC lines are not among them: their row expects one
  // contact and the default 0.
  std::size_t skipped = 0;
};

// What real files show, one row each; every file here must be read whole.
TEST(CabrilloReaderTest, ReadsWhatRealFilesShow) {
  // clang-format off
  const std::vector<OddityCase> cases = {
      {"LF line ends", kHead + kK8mp + "\nEND-OF-LOG:\n", 1, kK8mpAt4},
      {"CR LF line ends",
       "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: K1LZ\r\n" + kK8mp + "\r\nEND-OF-LOG:\r\n",
       1, kK8mpAt4},
      {"CR line ends alone", "START-OF-LOG: 3.0\rCONTEST: CQ-WW-CW\rCALLSIGN: K1LZ\r" + kK8mp + "\r",
       1, kK8mpAt4},
      {"no line end after the last line", kHead + kK8mp + "\nEND-OF-LOG:", 1, kK8mpAt4},
      {"a Ctrl-Z at the end", kHead + kK8mp + "\r\nEND-OF-LOG:\r\n\x1a", 1, kK8mpAt4},
      {"a Ctrl-Z right after the last field", kHead + kK8mp + "\x1a", 1, kK8mpAt4},
      {"END-OF-LOG missing", kHead + kK8mp + "\n", 1, kK8mpAt4},
      {"text after END-OF-LOG",
       kHead + kK8mp + "\nEND-OF-LOG:    \n\n73 Jan\n        Straight Key:  Junker \n", 1, kK8mpAt4},
      {"a byte-order mark", "\xEF\xBB\xBF" + kHead + kK8mp + "\n", 1, kK8mpAt4},
      {"QSO lines before and among the header lines",
       "\n" + kK8mp + "\nSTART-OF-LOG: 3.0\nCALLSIGN: K1LZ\n"
       "QSO: 7000 CW 2024-11-23 0001 K1LZ 599 05 TK0C 599 15\nCONTEST: CQ-WW-CW\n",
       2, {5, "40", "CW", "2024-11-23 00:01", "K1LZ 599 05", "TK0C 599 15"}},
      {"tags without a blank after the colon or with one before it",
       kHead + "QSO:14001 CW 2024-11-23 0000 K1LZ 599 05 K8MP 599 04\n"
       "CLAIMED SCORE :12\nQSO : 7000 CW 2024-11-23 0001 K1LZ 599 05 TK0C 599 15\n",
       2, {6, "40", "CW", "2024-11-23 00:01", "K1LZ 599 05", "TK0C 599 15"}},
      {"lower-case tags and modes, as logged",
       kHead + "qso: 7000 cw 2024-11-23 0001 K1LZ 599 05 TK0C 599 15\n",
       1, {4, "40", "CW", "2024-11-23 00:01", "K1LZ 599 05", "TK0C 599 15"}},
      {"tabs, runs of blanks and column-aligned frequencies",
       kHead + "QSO:   14001 CW 2024-11-23 0000 K1LZ             599 05    K8MP    599  04\n"
       "QSO:    1810\tCW\t2024-11-23\t0001 K1LZ\t 599 05 \t K0ZR  599\t05    \n",
       2, {5, "160", "CW", "2024-11-23 00:01", "K1LZ 599 05", "K0ZR 599 05"}},
      {"X-QSO, QTC and X-QTC lines are not contacts",
       kHead + "X-QSO: 14001 CW 2024-11-23 0000 K1LZ 599 05 TM0HQ 599 REF\n" + kK8mp + "\n"
       "QTC: 14037 CW 2024-08-10 0004 9A5Y 1/9 K4RUM 0000 OM7M 0001\n"
       "X-QTC: 14037 CW 2024-08-10 0005 9A5Y 1/9 K4RUM 0000 ED1R 0002\n",
       1, {5, "20", "CW", "2024-11-23 00:00", "K1LZ 599 05", "K8MP 599 04"}},
      {"a received field left empty changes the count",
       kHead + "QSO: 28405 PH 2023-10-07 1655 AF6HO 1 SCLA K5TR 60 TEXAS\n"
       "QSO: 28400 PH 2023-10-07 1706 AF6HO 0 SCLA IK4GR            DX\n",
       2, {5, "10", "SSB", "2023-10-07 17:06", "AF6HO 0 SCLA", "IK4GR DX"}},
      {"a sent field left empty changes the count",
       kHead + "QSO: 14050 CW 2024-11-02 2101 K5NZ 0001 U 69 STX K8LX 0002 M 64 MI\n"
       "QSO: 14048 CW 2024-11-02 2101 K5NZ 0002   69 STX N9TK 0002 U 69 IL\n",
       2, {5, "20", "CW", "2024-11-02 21:01", "K5NZ 0002 69 STX", "N9TK 0002 U 69 IL"}},
      {"two sent fields left empty",
       kHead + "QSO: 14050 CW 2024-11-02 2101 K5NZ 0001 U 69 STX K8LX 0002 M 64 MI\n"
       "QSO: 14048 CW 2024-11-02 2101 K5NZ 0002  STX N9TK 0002 U 69 IL\n",
       2, {5, "20", "CW", "2024-11-02 21:01", "K5NZ 0002 STX", "N9TK 0002 U 69 IL"}},
      {"a longer received exchange ends in no transmitter id",
       kHead + "QSO:  7033 CW 2024-03-21 1901 DJ0SP 599 HANS/124 M0MPM 599 MICHAEL 217\n"
       "QSO:  7033 CW 2024-03-21 1902 DJ0SP 599 HANS/124 OK1DZ 599 ZDENEK 1\n",
       2, {5, "40", "CW", "2024-03-21 19:02", "DJ0SP 599 HANS/124", "OK1DZ 599 ZDENEK 1"}},
      {"a received exchange ending in one digit is no transmitter id",
       kHead + "QSO: 28046 CW 2024-12-14 0002 PX2A 599 001 JH7VHZ 599 3\n"
       "QSO: 28053 CW 2024-12-14 0003 PX2A 599 002 K1LT 599 OH\n",
       2, {5, "10", "CW", "2024-12-14 00:03", "PX2A 599 002", "K1LT 599 OH"}},
      {"transmitter ids of a two-transmitter log",
       kHead + "QSO: 14031 CW 2023-07-08 1200 I44Z 599 28 W9ZR 599 8 0\n"
       "QSO: 3714 PH 2023-07-08 2130 I44Z 59 28 I2/K3LR 59 28 1\n",
       2, {5, "80", "SSB", "2023-07-08 21:30", "I44Z 59 28", "I2/K3LR 59 28", 1}},
      {"a transmitter id in a single-transmitter log",
       "CATEGORY-TRANSMITTER: ONE\nQSO: 21037 CW 2024-02-17 0000 P44W 599 KW KM0O 599 MN 0\n",
       1, {2, "15", "CW", "2024-02-17 00:00", "P44W 599 KW", "KM0O 599 MN", 0}},
      {"no transmitter id in a multi-transmitter log",
       "CATEGORY-TRANSMITTER: UNLIMITED\n"
       "QSO:   14025 CW 2025-06-28 1801 W1OP          4A     GA  W4GTA         4A   GA      \n",
       1, {2, "20", "CW", "2025-06-28 18:01", "W1OP 4A GA", "W4GTA 4A GA"}},
      {"half the lines with an id, and the header names two transmitters",
       "CATEGORY-TRANSMITTER: TWO\nQSO: 14031 CW 2023-07-08 1201 I44Z 599 28 YL2AG 599 29\n"
       "QSO: 14031 CW 2023-07-08 1200 I44Z 599 28 W9ZR 599 8 1\n",
       2, {3, "20", "CW", "2023-07-08 12:00", "I44Z 599 28", "W9ZR 599 8", 1}},
      {"half the lines with an id, and the header names one transmitter",
       "CATEGORY-TRANSMITTER: ONE\nQSO: 14031 CW 2023-07-08 1201 I44Z 599 28 YL2AG 599 29\n"
       "QSO: 14031 CW 2023-07-08 1200 I44Z 599 28 W9ZR 599 8 1\n",
       2, {3, "20", "CW", "2023-07-08 12:00", "I44Z 599 28", "W9ZR 599 8 1"}},
      {"glued fields kept as logged",
       kHead + "QSO: 14050\tCW 2024-03-21\t19.03\tPA0XAW 599-119\tI5ECW  \t 599-164\n",
       1, {4, "20", "CW", "2024-03-21 19:03", "PA0XAW 599-119", "I5ECW 599-164"}},
      {"received calls with prefixes and suffixes",
       kHead + "QSO: 3714 PH 2023-07-08 2130 I44Z 59 28 I2/K3LR 59 28\n"
       "QSO: 21366 PH 2023-10-07 1713 AF6HO 0 SCLA W1AW/5 NM\n"
       "QSO: 144 PH 2018-06-09 1819 AA9IL/R EN52 K9TMS/R EN51\n",
       3, {6, "2", "SSB", "2018-06-09 18:19", "AA9IL/R EN52", "K9TMS/R EN51"}},
      {"garbled received calls as typed",
       kHead + kK8mp + "\nQSO: 7000 CW 2024-11-23 0001 K1LZ 599 05 WB8 599 04\n"
       "QSO: 7000 CW 2024-11-23 0001 K1LZ 599 05 K0KWH1 599 04\n",
       3, {6, "40", "CW", "2024-11-23 00:01", "K1LZ 599 05", "K0KWH1 599 04"}},
      {"a callsign shaped like a grid",
       kHead + "QSO: 21185 PH 2025-03-30 1256 K9CT 59 1002 UT5EOX 59 0099 1\n"
       "QSO: 21185 PH 2025-03-30 1257 K9CT 59 1003 CQ25MD 59 0212 1\n",
       2, {5, "15", "SSB", "2025-03-30 12:57", "K9CT 59 1003", "CQ25MD 59 0212", 1}},
      {"grids that look like callsigns, band designators",
       kHead + "QSO: 50 DG 2023-01-23 0256 VA2IW FN25BK W2TTT EM80\n"
       "QSO: 2.3G PH 2018-06-09 1805 KJ1K/R FN31IT W2SZ FN32\n",
       2, {5, "2.3G", "SSB", "2018-06-09 18:05", "KJ1K/R FN31IT", "W2SZ FN32"}},
      {"times going backwards, kept in the file's order",
       kHead + "QSO: 50 DG 2023-01-23 0256 VA2IW FN25BK W2TTT EM80\n"
       "QSO: 50 DG 2023-01-22 2141 VA2IW FN25BK KE1LI FN41\n",
       2, {5, "6", "DIGI", "2023-01-22 21:41", "VA2IW FN25BK", "KE1LI FN41"}},
      {"several contacts in one minute, and dupes, all kept",
       kHead + kK8mp + "\n" + kK8mp + "\n" + kK8mp + "\n"
       "QSO: 7000 CW 2024-11-23 0000 K1LZ 599 05 TK0C 599 15\n",
       4, {7, "40", "CW", "2024-11-23 00:00", "K1LZ 599 05", "TK0C 599 15"}},
      {"an unreadable line among readable ones",
       kHead + kK8mp + "\nQSO: 1400 CW 2018-04-07 1938 W7LN 599 RAY NA5NN 599 MS\n",
       1, kK8mpAt4, 1},
  };
  // clang-format on
  for (const OddityCase& c : cases) {
    SCOPED_TRACE(c.oddity);
    const CabrilloLog log = ReadCabrillo(c.text);
    // Every row expects at least one contact, so this check also guards back() below; a row
    // expecting none would need a way round it.
    ASSERT_EQ(log.log.contacts.size(), c.contacts);
    // The split moves when a field was left empty. After K5NZ 0001 U 69 STX shows four sent
    // exchange fields, the line K5NZ 0002 69 STX N9TK 0002 U 69 IL has one fewer; plain counting
    // would start the received side at 0002, yet it must start at N9TK. Calls that fail
    // LooksLikeCallsign, such as WB8 or CQ25MD, must still be placed, by the file's layout.
    EXPECT_EQ(TextOf(log.log.contacts.back()), c.last);
    EXPECT_EQ(log.log.skippedCount, c.skipped);
  }
}

TEST(CabrilloReaderTest, KeepsTheHeaderAndTheLayoutItRead) {
  const CabrilloLog log = ReadCabrillo(
      "START-OF-LOG:3.0\nCONTEST: CQ-WW-RTTY \nCALLSIGN: CR3DX\nCATEGORY-TRANSMITTER: TWO\n"
      "X-QSO: 21185 RY 2024-09-28 0000 CR3DX 599 33 DX W3KB 599 05 PA 0\n"
      "QSO:    7044 RY 2024-09-28 0000 CR3DX 599 33 DX MM1E 599 14 DX 1\n"
      "END-OF-LOG:\n");
  // Tags need no blank after the colon, as START-OF-LOG:3.0 shows, and the blank behind CQ-WW-RTTY
  // is cut off.
  EXPECT_EQ(log.version, "3.0");
  EXPECT_EQ(log.contest, "CQ-WW-RTTY");
  EXPECT_EQ(log.callsign, "CR3DX");
  EXPECT_EQ(log.categoryTransmitter, "TWO");
  EXPECT_TRUE(log.endOfLog);
  // Counts 599, 33 and DX but not the call CR3DX before them. MM1E is followed by three such
  // fields too, so the 1 after them is one too many for the exchange and reads as the transmitter
  // id.
  EXPECT_EQ(log.sentExchangeFields, 3u);
  EXPECT_TRUE(log.transmitterColumn);
  // The X-QSO line is counted here and gives no contact, though its fields are as complete as
  // those of the QSO line.
  EXPECT_EQ(log.notContactLines, 1u);
  ASSERT_EQ(log.log.contacts.size(), 1u);
  const LogContact& contact = log.log.contacts[0];
  EXPECT_EQ(contact.frequencyKhz, 7044);
  // The mode is kept twice: as logged, and under the common name that the ADIF reader also gives.
  EXPECT_EQ(contact.loggedMode, "RY");
  EXPECT_EQ(contact.mode, "RTTY");
  EXPECT_EQ(contact.transmitter, 1);
}

struct SkipCase {
  const char* line;
  ContactFault fault;
  // The text at fault as logged, empty for TooFewFields, where no single field is to blame. The
  // band is judged before the date: the line with 14 and 20081004 is reported for its band. Where
  // the date is left out, the time 1615 moves into its place and is reported as a BadDate.
  const char* field;
};

// Each line follows a readable one that sets the file's layout; each is skipped with its cause.
TEST(CabrilloReaderTest, SkipsAnUnreadableLineWithItsLineAndCause) {
  // Sets a layout of four sent exchange fields. The line under test that stops at STX therefore
  // has a sent side and nothing received, which makes it TooFewFields.
  const std::string readable = "QSO: 14050 CW 2024-11-02 2101 K5NZ 0001 U 69 STX K8LX 0002 M 64 MI";
  // clang-format off
  const std::vector<SkipCase> cases = {
      {"QSO: 14050 CW 2024-11-02 2101 K5NZ",                   ContactFault::TooFewFields, ""},
      {"QSO:",                                                 ContactFault::TooFewFields, ""},
      {"QSO: 14050 CW 2024-11-02 2101 K5NZ 0001 U 69 STX",     ContactFault::TooFewFields, ""},
      {"QSO: 1400 CW 2024-11-02 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT",    ContactFault::NoBand, "1400"},
      {"qso: 14 cw 20081004 1811 k6lrn 170 eldo ve3hx 001 on 3 eldo",    ContactFault::NoBand, "14"},
      {"QSO: 14.050 CW 2024-11-02 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT",  ContactFault::NoBand, "14.050"},
      {"QSO: 144MHz CW 2024-11-02 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT",  ContactFault::NoBand, "144MHz"},
      {"QSO: 14000 CW/Digital 2026-04-04 1400 KX5XXX 599 BEAU KX0XXX 599 ORLE",
                                                               ContactFault::UnknownMode, "CW/Digital"},
      {"QSO: 14000 DI 2024-11-02 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT", ContactFault::UnknownMode, "DI"},
      {"QSO: 14050 CW 2024-02-30 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT", ContactFault::BadDate, "2024-02-30"},
      {"QSO: 14050 CW 20241102 2101 K5NZ 1 U 69 STX W1AW 1 U 69 CT",   ContactFault::BadDate, "20241102"},
      {"QSO: 14043 CW            1615 N6DVS 0002 trin K7JQ 7 AZ",       ContactFault::BadDate, "1615"},
      {"QSO: 14050 CW 2024-11-02 2460 K5NZ 1 U 69 STX W1AW 1 U 69 CT", ContactFault::BadTime, "2460"},
      {"QSO: 14050 CW 2024-11-02 915 K5NZ 1 U 69 STX W1AW 1 U 69 CT",  ContactFault::BadTime, "915"},
      {"QSO: 14050 CW 2024-11-02 19-03 K5NZ 1 U 69 STX W1AW 1 U 69 CT", ContactFault::BadTime, "19-03"},
  };
  // clang-format on
  for (const SkipCase& c : cases) {
    // A plain frequency here is in whole kilohertz, so 14.050 is NoBand, while FREQ in ADIF is in
    // MHz and takes such a value.
    SCOPED_TRACE(c.line);
    const CabrilloLog log = ReadCabrillo(readable + "\n" + c.line + "\nEND-OF-LOG:\n");
    EXPECT_EQ(log.log.contacts.size(), 1u);
    EXPECT_EQ(log.log.skippedCount, 1u);
    ASSERT_EQ(log.log.skipped.size(), 1u);
    EXPECT_EQ(log.log.skipped[0].line, 2);
    EXPECT_EQ(log.log.skipped[0].fault, c.fault);
    EXPECT_EQ(log.log.skipped[0].field, c.field);
  }
}

TEST(CabrilloReaderTest, CountsEverySkippedLineAndListsTheFirst) {
  std::string text = kHead;
  for (int at = 0; at < 120; ++at) {
    text += "QSO: 1400 CW 2018-04-07 1938 W7LN 599 RAY NA5NN 599 MS\n" + kK8mp + "\n";
  }
  const std::string longField(1000, '9');
  text += "QSO: " + longField + " CW 2018-04-07 1938 W7LN 599 RAY NA5NN 599 MS\n";
  const CabrilloLog log = ReadCabrillo(text);
  EXPECT_EQ(log.log.contacts.size(), 120u);
  EXPECT_EQ(log.log.skippedCount, 121u);
  ASSERT_EQ(log.log.skipped.size(), kListedSkippedLines);
  EXPECT_EQ(log.log.skipped.front().line, 4);
  EXPECT_EQ(log.log.skipped.back().line, 4 + 2 * static_cast<int>(kListedSkippedLines - 1));

  // With only a frequency and a mode the line is too short to judge field by field, so nothing is
  // quoted, however long the frequency.
  const CabrilloLog one = ReadCabrillo(kK8mp + "\nQSO: " + longField + " CW\n");
  ASSERT_EQ(one.log.skipped.size(), 1u);
  EXPECT_EQ(one.log.skipped[0].field, "");
  // Now there are enough fields for the frequency to be judged, and the text quoted from it must
  // stop at kSkippedFieldChars. That limit has to stay below 1000 for the cut to be tested.
  const CabrilloLog cut = ReadCabrillo(kK8mp + "\nQSO: " + longField + " CW 2018-04-07 1938 A B\n");
  ASSERT_EQ(cut.log.skipped.size(), 1u);
  EXPECT_EQ(cut.log.skipped[0].field, longField.substr(0, kSkippedFieldChars));
}

// Text with no QSO line gives an empty log and no error, unlike ADIF text with broken tags, which
// is refused.
TEST(CabrilloReaderTest, ReadsNoContactFromTextWithoutQsoLines) {
  for (const std::string_view text :
       {"", "\n\n", "START-OF-LOG: 3.0\nEND-OF-LOG:\n", "hello\x1a"}) {
    const CabrilloLog log = ReadCabrillo(text);
    EXPECT_TRUE(log.log.contacts.empty());
    EXPECT_EQ(log.log.skippedCount, 0u);
  }
}

TEST(CabrilloReaderTest, SplitsALineIntoItsTagAndValue) {
  // The tag loses the blanks on both sides but keeps its case; the value keeps its leading blank.
  EXPECT_EQ(SplitCabrilloLine(" qso : 14000 CW").tag, "qso");
  EXPECT_EQ(SplitCabrilloLine(" qso : 14000 CW").value, " 14000 CW");
  // Only the first colon divides, since a value may hold more of them. A line without a colon has
  // an empty tag.
  EXPECT_EQ(SplitCabrilloLine("SOAPBOX: CATEGORY:ELECTRONIC KEY").tag, "SOAPBOX");
  EXPECT_EQ(SplitCabrilloLine("73 Jan").tag, "");
}

}  // namespace
