/*
 * Checks the journal reader at two levels. ReadCsvRows splits text into rows of unquoted fields
 * and remembers the line on which each begins; ReadJournal expects the journal's header and four
 * fields a row, and picks out the contacts, the start line and the notes. One test writes a
 * journal with the program's own JournalLine and reads it back, so writer and reader must agree on
 * quoting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_unusable.h"
#include "journal/journal_format.h"
#include "reconcile/journal_reader.h"

namespace reconcile {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops the line numbers, so that a case can state its rows as plain lists of strings.
Rows FieldsOf(const std::string& text) {
  Rows rows;
  for (const CsvRow& row : ReadCsvRows(text, "j.csv")) {
    rows.push_back(row.fields);
  }
  return rows;
}

// Both CRLF and a bare LF end a row, but a lone CR stays in its field, as do line breaks inside
// quotes. Bytes that are not valid UTF-8 pass through unchanged. A last row without a line end is
// still returned at this level; it is ReadJournal that leaves it out.
TEST(JournalReaderTest, CsvFieldsAreUnquoted) {
  // clang-format off
  const std::vector<std::pair<std::string, Rows>> cases = {
      {"a,b\r\nc,d\r\n",              {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d",                    {{"a", "b"}, {"c", "d"}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}},
      {"\"line\r\nbreak\",x\r\n",     {{"line\r\nbreak", "x"}}},
      {",,\r\n",                      {{"", "", ""}}},
      {"\"\",\"\"\"\"\r\n",           {{"", "\""}}},
      {"F\xE9X,\xC3\xA9\r\n",         {{"F\xE9X", "\xC3\xA9"}}},
      {"a\rb,c\r\n",                  {{"a\rb", "c"}}},
  };
  // clang-format on
  for (const auto& [text, rows] : cases) {
    EXPECT_EQ(FieldsOf(text), rows) << text;
  }
}

TEST(JournalReaderTest, RowsKnowTheLineTheyBeginOn) {
  const std::vector<CsvRow> rows = ReadCsvRows("a\r\n\"b\r\nc\"\r\nd\r\n", "j.csv");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[2].line, 4);
}

TEST(JournalReaderTest, ContactsAreTheContactLines) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7\r\n"
      "2026-12-17T04:05:00.001Z,STN1,band,20\r\n"
      "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:07.000Z,STN2,lost,K1A\r\n"
      "2026-12-17T04:05:08.000Z,\"ST,N2\",contact,\"W\"\"2\"\r\n"
      "2026-12-17T04:06:00.000Z,,stop,\r\n";
  const JournalContents read = ReadJournal(journal, "j.csv");
  const std::vector<TypedContact>& contacts = read.contacts;
  EXPECT_EQ(read.startLine,
            "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7");
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0].utcMs, 1797480306789LL);
  EXPECT_EQ(contacts[0].station, "STN1");
  EXPECT_EQ(contacts[0].call, "K1ABC");
  EXPECT_EQ(contacts[1].station, "ST,N2");
  EXPECT_EQ(contacts[1].call, "W\"2");
}

// The callsigns are ones that break a careless writer or reader: a quote with a comma, a byte that
// is not UTF-8, a line break and an empty text.
TEST(JournalReaderTest, ReadsBackWhatTheJournalWrites) {
  const UtcTime time{2026, 12, 17, 4, 5, 6, 789};
  const std::vector<std::string> calls = {"K1ABC", "W\"2,X", "F\xE9X", "A\r\nB", ""};
  std::string journal(kJournalHeader);
  journal += JournalLine(time, "", "start", JournalStartText(2, "STN%d", "450 Q/h", 7));
  for (const std::string& call : calls) {
    // The station has a comma, so it needs quoting too.
    journal += JournalLine(time, "ST,N1", "contact", call);
  }
  const std::vector<TypedContact> contacts = ReadJournal(journal, "j.csv").contacts;
  // Asserted, because the loop below indexes contacts by the positions in calls.
  ASSERT_EQ(contacts.size(), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(contacts[i].call, calls[i]);
    EXPECT_EQ(contacts[i].station, "ST,N1");
    EXPECT_EQ(contacts[i].utcMs, 1797480306789LL);
  }
}

// An unfinished last line is left out wherever the cut falls, even inside a quoted field or the
// time, and the complete rows before it are kept. The number in the note is that of the cut line:
// 3 after a header and one contact, 2 after the header alone.
TEST(JournalReaderTest, AByteOrderMarkAndALastLineCutByACrashAreNoted) {
  const std::string header = "time,station,what,text\r\n";
  const std::string contact = "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::size_t contacts;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"a byte-order mark",
       "\xEF\xBB\xBF" + header + contact,
       1,
       {"j.csv begins with a UTF-8 byte-order mark; read without it"}},
      {"cut inside a callsign",
       header + contact + "2026-12-17T04:05:07.000Z,STN2,contact,W2X",
       1,
       {"j.csv: the last line (3) has no line end, as when a crash cuts it; left out"}},
      {"cut inside a quoted field",
       header + contact + "2026-12-17T04:05:07.000Z,STN2,lost,\"W2",
       1,
       {"j.csv: the last line (3) has no line end, as when a crash cuts it; left out"}},
      {"cut inside the time",
       header + contact + "2026-12-17T0",
       1,
       {"j.csv: the last line (3) has no line end, as when a crash cuts it; left out"}},
      {"both",
       "\xEF\xBB\xBF" + header + "2026-12-17T0",
       0,
       {"j.csv begins with a UTF-8 byte-order mark; read without it",
        "j.csv: the last line (2) has no line end, as when a crash cuts it; left out"}},
      {"whole", header + contact, 1, {}},
  };
  for (const Case& c : cases) {
    const JournalContents read = ReadJournal(c.text, "j.csv");
    EXPECT_EQ(read.contacts.size(), c.contacts) << c.name;
    EXPECT_EQ(read.notes, c.notes) << c.name;
  }
}

// An open quote is an error here, not a note, because the text ends with a line end and so does
// not look cut off. Only one byte-order mark is passed over; a second one makes the header
// unrecognisable. A blank line counts as a row with one empty field, and is refused for having too
// few.
TEST(JournalReaderTest, UnusableInputNamesFileAndLine) {
  const std::string header = "time,station,what,text\r\n";
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"", "j.csv:1: the journal is empty"},
      {"time,station,what\r\n", "j.csv:1: not a journal"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFtime,station,what,text\r\n", "j.csv:1: not a journal"},
      {header + "1899-12-31T23:59:59.999Z,STN1,contact,K1\r\n",
       "j.csv:2: the time '1899-12-31T23:59:59.999Z' is not in the years 1900 to 9999"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,\"K1\x1B[2J\r\n",
       "j.csv:2: a quoted field is not closed"},
      {header + "2026-12-17T04:05\x1B[2J,STN1,contact,K1\r\n",
       "j.csv:2: the time '2026-12-17T04:05\\x1B[2J' is not like"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact\r\n", "j.csv:2: a journal line has 3"},
      {header + "\r\n", "j.csv:2: a journal line has 1"},
      {header + "2026-12-17 04:05:06,STN1,contact,K1\r\n", "j.csv:2: the time '2026-12-17 04"},
      {header + "x,y,z,w\r\n2026-12-17T04:05:06.789Z,STN1,contact,\"K1\r\n",
       "j.csv:3: a quoted field is not closed"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,\"K1\r\n",
       "j.csv:2: a quoted field is "
       "not closed"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,\"K1\"x\r\n",
       "j.csv:2: text after the "
       "closing quote"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,K\"1\r\n", "j.csv:2: a quote inside"},
  };
  for (const auto& [text, message] : cases) {
    // The file name is passed in only for the messages; the text comes from memory.
    ExpectUnusable([&] { ReadJournal(text, "j.csv"); }, message, text);
  }
}

}  // namespace
}  // namespace reconcile
