/*
 * Feeds journal texts, written out as string literals, to ReadJournalContacts and checks the parts
 * of what comes back: contacts, start line, notes, and the separate lists of undelivered and
 * abandoned entries. Rows count in the order they stand, because a band or mode row sets what
 * later contacts of the same station were made on. A byte-order mark or a cut last line is read
 * past and noted, while input that cannot be used is refused with a message naming file and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_unusable.h"
#include "reconcile/journal_contacts.h"

namespace reconcile {
namespace {

// Two of the six rows after the header are contacts; the start, band, lost and stop rows add
// nothing to the list.
TEST(JournalContactsTest, ContactsAreTheContactLines) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7\r\n"
      "2026-12-17T04:05:00.001Z,STN1,band,20\r\n"
      "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:07.000Z,STN2,lost,K1A\r\n"
      "2026-12-17T04:05:08.000Z,\"ST,N2\",contact,\"W\"\"2\"\r\n"
      "2026-12-17T04:06:00.000Z,,stop,\r\n";
  const JournalContents read = ReadJournalContacts(journal, "j.csv");
  const std::vector<TypedContact>& contacts = read.contacts;
  EXPECT_EQ(read.startLine,
            "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7");
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(contacts.size(), 2u);
  // Milliseconds since 1970 in UTC: 04:05:00.000 is 1797480300000, and 6.789 s more gives the 6789
  // at the end.
  EXPECT_EQ(contacts[0].utcMs, 1797480306789LL);
  EXPECT_EQ(contacts[0].station, "STN1");
  EXPECT_EQ(contacts[0].call, "K1ABC");
  // The comma inside the quotes belongs to the station, and the doubled quote in the next field
  // stands for one.
  EXPECT_EQ(contacts[1].station, "ST,N2");
  EXPECT_EQ(contacts[1].call, "W\"2");
}

// The last row looks complete, but without a line end W2X could be the beginning of a longer
// callsign, so it must not count as a contact.
TEST(JournalContactsTest, WhatTheReaderPassedOverIsNoted) {
  const std::string journal =
      "\xEF\xBB\xBFtime,station,what,text\r\n2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:14.000Z,STN1,contact,W2X";
  const JournalContents read = ReadJournalContacts(journal, "j.csv");
  EXPECT_EQ(read.contacts.size(), 1u);
  // With no start row in the journal the start line is empty, which is not an error.
  EXPECT_EQ(read.startLine, "");
  EXPECT_EQ(read.notes,
            (std::vector<std::string>{
                "j.csv begins with a UTF-8 byte-order mark; read without it",
                "j.csv: the last line (3) has no line end, as when a crash cuts it; left out"}));
}

// A refused or undelivered row that concerns a mode change is no lost contact, so the first two
// rows leave no entry.
TEST(JournalContactsTest, ContactsNeverDeliveredAreApartAndLinesAreNotContacts) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,STN1,refused,\"mode SSB: the logger is not responding\"\r\n"
      "2026-12-17T04:05:01.000Z,STN1,undelivered,mode SSB;delivered=S\r\n"
      "2026-12-17T04:05:02.000Z,STN1,undelivered,K1ABC;delivered=K1\r\n"
      "2026-12-17T04:05:03.000Z,STN2,refused,\"the logger runs at high integrity, above this "
      "program's medium\"\r\n"
      "2026-12-17T04:05:04.000Z,STN2,undelivered,W2XYZ;delivered=\r\n"
      "2026-12-17T04:05:05.000Z,STN2,contact,DL1AA\r\n";
  const JournalContents contents = ReadJournalContacts(journal, "j.csv");
  EXPECT_EQ(contents.contacts.size(), 1u);
  // 04:05:00.000Z, the time of the first row; the entries below add their seconds to it.
  const std::int64_t at = 1797480300000LL;
  // The flag is true for the refused row, whose entry holds the reason in place of a callsign. For
  // an undelivered row the text splits at ";delivered=": "K1ABC;delivered=K1" gives K1ABC and K1,
  // and nothing after the equals sign gives an empty string.
  EXPECT_EQ(contents.undelivered,
            (std::vector<UndeliveredContact>{
                {at + 2000, "STN1", false, "K1ABC", "K1"},
                {at + 3000, "STN2", true,
                 "the logger runs at high integrity, above this program's medium", ""},
                {at + 4000, "STN2", false, "W2XYZ", ""}}));
}

// Band and mode are kept per station and begin unknown. Only band and mode rows change them: the
// refused and undelivered "band 40" rows leave STN1 on 20.
TEST(JournalContactsTest, EachContactHasTheBandAndModeItsStationWasOn) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,,start,\"monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7;mix=contact:"
      "90,abandoned:10\"\r\n"
      "2026-12-17T04:05:00.001Z,STN1,band,20\r\n"
      "2026-12-17T04:05:00.002Z,STN2,contact,W2XYZ\r\n"
      "2026-12-17T04:05:00.003Z,STN1,mode,CW\r\n"
      "2026-12-17T04:05:01.000Z,STN1,corrected,K1ABC;slip=K1AXB\r\n"
      "2026-12-17T04:05:01.000Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:02.000Z,STN1,abandoned,DL1\r\n"
      "2026-12-17T04:05:03.000Z,STN1,refused,\"band 40: the logger is not responding\"\r\n"
      "2026-12-17T04:05:04.000Z,STN1,undelivered,band 40;delivered=4\r\n"
      "2026-12-17T04:05:05.000Z,STN1,undelivered,abandoned G4;delivered=G\r\n"
      "2026-12-17T04:05:06.000Z,STN1,dupe,K1ABC\r\n"
      "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:07.000Z,STN1,band,160\r\n"
      "2026-12-17T04:05:08.000Z,STN1,mode,SSB\r\n"
      "2026-12-17T04:05:09.000Z,STN1,contact,G4XYZ\r\n"
      "2026-12-17T04:05:10.000Z,,stop,\r\n"
      "2026-12-17T04:06:00.000Z,,start,monkeys=1;pattern=STN%d;rate=450 Q/h;seed=8\r\n"
      "2026-12-17T04:06:01.000Z,STN1,contact,F5XYZ\r\n";
  const JournalContents read = ReadJournalContacts(journal, "j.csv");
  const std::int64_t at = 1797480300000LL;
  std::vector<std::vector<std::string>> got;
  for (const TypedContact& c : read.contacts) got.push_back({c.station, c.call, c.band, c.mode});
  // STN2 has neither band nor mode, although STN1 had a band by then. The second K1ABC still has
  // 20m after the failed change to 40. F5XYZ comes after a stop and a new start, so what STN1 had
  // in the first run no longer holds.
  EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{"STN2", "W2XYZ", "", ""},
                                                        {"STN1", "K1ABC", "20m", "CW"},
                                                        {"STN1", "K1ABC", "20m", "CW"},
                                                        {"STN1", "G4XYZ", "160m", "SSB"},
                                                        {"STN1", "F5XYZ", "", ""}}));
  // The undelivered "abandoned G4" row is in neither list: it is not an abandoned row, and it is
  // no contact that failed to arrive.
  EXPECT_EQ(read.abandoned, (std::vector<AbandonedEntry>{{at + 2000, "STN1", "DL1"}}));
  EXPECT_TRUE(read.undelivered.empty());
}

// The start line tells a run's journals apart, so it is kept quoted as in the file: unquoted, the
// last two would both be 2026-12-17T04:05:00.000Z,S,start,start,X.
TEST(JournalContactsTest, TheStartLineIsKeptAsWritten) {
  for (const std::string line : {
           "2026-12-17T04:05:00.000Z,,start,\"monkeys=1;pattern=STN%d;rate=Random;seed=1;args="
           "--pattern \"\"S,N%d\"\"\"",
           "2026-12-17T04:05:00.000Z,\"S,start\",start,X",
           "2026-12-17T04:05:00.000Z,S,start,\"start,X\"",
       }) {
    // The line goes in with a header and a line end, and must come back byte for byte without
    // either.
    EXPECT_EQ(ReadJournalContacts("time,station,what,text\r\n" + line + "\r\n", "j.csv").startLine,
              line);
  }
}

TEST(JournalContactsTest, UnusableInputNamesFileAndLine) {
  const std::string header = "time,station,what,text\r\n";
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"", "j.csv:1: the journal is empty"},
      {header + "2026-12-17 04:05:06,STN1,contact,K1\r\n", "j.csv:2: the time '2026-12-17 04"},
      {header + "x,y,z,w\r\n2026-12-17T04:05:06.789Z,STN1,contact,\"K1\r\n",
       "j.csv:3: a quoted field is not closed"},
      {header + "1899-12-31T23:59:59.999Z,STN1,contact,K1\r\n",
       "j.csv:2: the time '1899-12-31T23:59:59.999Z' is not in the years 1900 to 9999"},
      // Control characters in a message are shown escaped, on one line.
      {header + "2026-12-17T04:05\x1B[2J\r,STN1,contact,K1\r\n",
       "j.csv:2: the time '2026-12-17T04:05\\x1B[2J\\r' is not like"},
  };
  for (const auto& [text, message] : cases) {
    ExpectUnusable([&] { ReadJournalContacts(text, "j.csv"); }, message, text);
  }
}

}  // namespace
}  // namespace reconcile
