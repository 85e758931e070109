/*
 * Checks how a journal's text is turned back into rows, entries and rate spans. ReadCsvRows splits
 * text into fields, ReadJournal builds entries from the rows after the header, and RateSpans works
 * on those entries. ScanJournal hands entries to a callback one at a time and is held to the same
 * results as the whole read. Damage from a crash at the end of the file is tolerated and reported
 * through JournalSkipped, while other faults throw JournalReadError with a line number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "journal/journal_reader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops the line numbers so that a case can state its fields alone; RowsKnowTheLineTheyBeginOn
// covers the numbers.
Rows FieldsOf(const std::string& text) {
  Rows rows;
  for (const CsvRow& row : ReadCsvRows(text)) {
    rows.push_back(row.fields);
  }
  return rows;
}

// The entries ScanJournal hands over, in order.
std::vector<JournalEntry> Scanned(const std::string& text, JournalSkipped* skipped = nullptr) {
  std::vector<JournalEntry> entries;
  // The callback copies the entry it is lent, so the returned list does not depend on what the
  // scan does with it afterwards.
  ScanJournal(
      text, [&entries](JournalEntry& entry) { entries.push_back(entry); }, skipped);
  return entries;
}

using EntryFields =
    std::tuple<int, std::int64_t, std::string, std::string, std::string, std::string>;

// Tuples compare member by member, so the entries of the scan and of the whole read can be checked
// against each other in one EXPECT_EQ.
std::vector<EntryFields> Fields(const std::vector<JournalEntry>& entries) {
  std::vector<EntryFields> fields;
  for (const JournalEntry& e : entries) {
    fields.emplace_back(e.line, e.utcMs, e.time, e.station, e.what, e.text);
  }
  return fields;
}

// CRLF and a bare LF both end a row, and the last row may lack a line end. Inside quotes a line
// break is data, and so is a lone CR in a plain field. Bytes that are not valid UTF-8, such as
// \xE9, pass through unchanged. ",," is three empty fields, not two.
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
  const std::vector<CsvRow> rows = ReadCsvRows("a\r\n\"b\r\nc\"\r\nd\r\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[2].line, 4);
}

TEST(JournalReaderTest, EntriesAreTheLinesAfterTheHeader) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7\r\n"
      "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
      "2026-12-17T04:05:08.000Z,\"ST,N2\",contact,\"W\"\"2\r\nX\"\r\n"
      "2026-12-17T04:06:00.000Z,,stop,\r\n";
  const std::vector<JournalEntry> entries = ReadJournal(journal);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].line, 2);
  EXPECT_EQ(entries[0].what, "start");
  EXPECT_EQ(entries[0].text, "monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7");
  EXPECT_EQ(entries[1].utcMs, 1797480306789LL);
  EXPECT_EQ(entries[1].time, "2026-12-17T04:05:06.789Z");
  EXPECT_EQ(entries[1].station, "STN1");
  EXPECT_EQ(entries[1].what, "contact");
  EXPECT_EQ(entries[1].text, "K1ABC");
  EXPECT_EQ(entries[2].station, "ST,N2");
  EXPECT_EQ(entries[2].text, "W\"2\r\nX");
  EXPECT_EQ(entries[3].line, 6);
  EXPECT_EQ(entries[3].station, "");
  EXPECT_EQ(entries[3].what, "stop");
  EXPECT_EQ(entries[3].text, "");
  // The scan must yield the same entries as the whole read, line numbers included.
  EXPECT_EQ(Fields(Scanned(journal)), Fields(entries));
}

TEST(JournalReaderTest, ReadsBackWhatTheJournalWrites) {
  const UtcTime time{2026, 12, 17, 4, 5, 6, 789};
  // Callsigns that need care on the way out and back: a quote with a comma, a byte that is not
  // UTF-8, a line break, and nothing at all.
  const std::vector<std::string> calls = {"K1ABC", "W\"2,X", "F\xE9X", "A\r\nB", ""};
  std::string journal(kJournalHeader);
  journal += JournalLine(time, "", "start", JournalStartText(2, "STN%d", "450 Q/h", 7));
  for (const std::string& call : calls) {
    journal += JournalLine(time, "ST,N1", "contact", call);
  }
  const std::vector<JournalEntry> entries = ReadJournal(journal);
  ASSERT_EQ(entries.size(), calls.size() + 1);
  EXPECT_EQ(entries[0].text, "monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7");
  // Entry 0 is the start line, so call i is found at entry i + 1.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(entries[i + 1].text, calls[i]);
    EXPECT_EQ(entries[i + 1].station, "ST,N1");
    EXPECT_EQ(entries[i + 1].what, "contact");
    EXPECT_EQ(entries[i + 1].utcMs, 1797480306789LL);
  }
}

TEST(JournalReaderTest, AByteOrderMarkAndALastLineCutByACrashAreLeftOut) {
  const std::string header = "time,station,what,text\r\n";
  const std::string contact = "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::size_t entries;
    bool byteOrderMark;
    int cutLine;
  };
  const std::vector<Case> cases = {
      {"a byte-order mark", "\xEF\xBB\xBF" + header + contact, 1, true, 0},
      {"cut inside a callsign", header + contact + "2026-12-17T04:05:07.000Z,STN2,contact,W2X", 1,
       false, 3},
      {"cut inside a quoted field", header + contact + "2026-12-17T04:05:07.000Z,STN2,lost,\"W2", 1,
       false, 3},
      {"cut inside the time", header + contact + "2026-12-17T0", 1, false, 3},
      {"both", "\xEF\xBB\xBF" + header + "2026-12-17T0", 0, true, 2},
      {"whole", header + contact, 1, false, 0},
  };
  for (const Case& c : cases) {
    // A fresh record for each read, so that nothing noted for one case can satisfy the next.
    JournalSkipped skipped;
    EXPECT_EQ(ReadJournal(c.text, &skipped).size(), c.entries) << c.name;
    EXPECT_EQ(skipped.byteOrderMark, c.byteOrderMark) << c.name;
    EXPECT_EQ(skipped.cutLine, c.cutLine) << c.name;
    JournalSkipped scanSkipped;
    EXPECT_EQ(Scanned(c.text, &scanSkipped).size(), c.entries) << c.name;
    EXPECT_EQ(scanSkipped.byteOrderMark, c.byteOrderMark) << c.name;
    EXPECT_EQ(scanSkipped.cutLine, c.cutLine) << c.name;
  }
}

// A single byte-order mark is skipped, so a second one makes the header unknown. A blank line
// counts as one empty field and is refused. An open quote is a fault here because the text ends in
// a line end; without one, the last line would be left out as cut.
TEST(JournalReaderTest, RefusalsNameTheLine) {
  const std::string header = "time,station,what,text\r\n";
  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", 1, "the journal is empty"},
      {"time,station,what\r\n", 1, "not a journal"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFtime,station,what,text\r\n", 1, "not a journal"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact\r\n", 2, "a journal line has 3"},
      {header + "\r\n", 2, "a journal line has 1"},
      {header + "2026-12-17 04:05:06,STN1,contact,K1\r\n", 2, "the time '2026-12-17 04"},
      {header + "x,y,z,w\r\n2026-12-17T04:05:06.789Z,STN1,contact,\"K1\r\n", 3,
       "a quoted field is not closed"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,\"K1\r\n", 2,
       "a quoted field is not closed"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,\"K1\"x\r\n", 2,
       "text after the closing quote"},
      {header + "2026-12-17T04:05:06.789Z,STN1,contact,K\"1\r\n", 2, "a quote inside"},
  };
  for (const Case& refused : cases) {
    try {
      ReadJournal(refused.text);
      ADD_FAILURE() << "accepted: " << refused.text;
    } catch (const JournalReadError& error) {
      EXPECT_EQ(error.Line(), refused.line) << refused.text;
      // Messages are compared by their beginning, so the wording after it may change freely.
      EXPECT_TRUE(std::string(error.what()).starts_with(refused.message)) << error.what();
    }
    // Line by line, the scan meets a fault no later than the whole read names.
    try {
      Scanned(refused.text);
      ADD_FAILURE() << "scanned: " << refused.text;
    } catch (const JournalReadError& error) {
      EXPECT_LE(error.Line(), refused.line) << refused.text;
    }
  }
}

constexpr std::int64_t kT0 = 1797480300000;  // 2026-12-17T04:05:00.000Z
// The comma in the --steps argument forces quotes around the text. The start's own rate is 120
// Q/h, which becomes the first span wherever a case has rate lines.
const std::string kStart =
    "2026-12-17T04:05:00.000Z,,start,\"monkeys=2;pattern=STN%d;rate=120 Q/h;seed=7;args=--steps "
    "120:1m,450:1m\"\r\n";

// A span is written as its start time, the rate, the step as "1/2" or empty, and a flag that is
// false for the start line's span and true for one begun by a rate line.
struct SpansCase {
  std::string name;
  std::string lines;  // after the header
  std::vector<RateSpan> spans;
};

class RateSpansTest : public testing::TestWithParam<SpansCase> {};

// Without a rate line there are no spans, not even one for the start. With them, the start's span
// comes first: in "Steps" it begins at kT0, the first step 1 ms later, and the second at kT0 +
// 60100, which is 04:06:00.100.
TEST_P(RateSpansTest, EachStartAndRateLineBeginsASpan) {
  EXPECT_EQ(RateSpans(ReadJournal(std::string(kJournalHeader) + GetParam().lines)),
            GetParam().spans);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Journals, RateSpansTest, testing::Values(
    SpansCase{"NoRateLine", kStart + "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n2026-12-17T04:07:00.000Z,,stop,user\r\n", {}},
    SpansCase{"Steps", kStart +
        "2026-12-17T04:05:00.001Z,,rate,rate=120 Q/h;step=1/2;seconds=60\r\n"
        "2026-12-17T04:06:00.100Z,,rate,rate=450 Q/h;step=2/2;seconds=60\r\n"
        "2026-12-17T04:07:00.200Z,,stop,steps\r\n",
        {{kT0, "120 Q/h", "", false}, {kT0 + 1, "120 Q/h", "1/2", true}, {kT0 + 60100, "450 Q/h", "2/2", true}}},
    SpansCase{"ChosenInTheWindow", kStart + "2026-12-17T04:05:30.000Z,,rate,rate=Random\r\n",
        {{kT0, "120 Q/h", "", false}, {kT0 + 30000, "Random", "", true}}},
    SpansCase{"QuotedText", kStart + "2026-12-17T04:05:30.000Z,,rate,\"rate=300 Q/h;step=1/1;seconds=9\"\r\n",
        {{kT0, "120 Q/h", "", false}, {kT0 + 30000, "300 Q/h", "1/1", true}}},
    SpansCase{"AsWritten", kStart + JournalLine(SplitUtcMs(kT0 + 30000), "", "rate", JournalRateText("Random", 1, 2, 30)),
        {{kT0, "120 Q/h", "", false}, {kT0 + 30000, "Random", "1/2", true}}}),
    [](const auto& row) { return row.param.name; });
// clang-format on

}  // namespace
