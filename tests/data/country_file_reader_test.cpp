/*
 * Checks how ReadCountryFile turns the text of a country file into countries, prefixes and exact
 * calls, and how it counts the lines it cannot read. Most tests build a text around one good
 * country line and compare five totals through ExpectReading; the others look callsigns up in the
 * result. The common rule is that a bad line costs as little as possible: reading goes on, good
 * entries are kept, and the number of the first unread line is reported.
 */
#include "data/country_file_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr std::string_view kMonaco =
    "Monaco:      14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n";

// Everything a line can be read into, and what was counted.
struct Reading {
  std::size_t countries;
  std::size_t prefixes;
  std::size_t exactCalls;
  std::size_t unreadLines;
  // Counted from 1; 0 means that no line was left unread.
  std::size_t firstUnreadLine;
};

Reading Read(std::string_view text) {
  const CountryFileRead read = ReadCountryFile(text);
  return {read.file.CountryCount(), read.file.PrefixCount(), read.file.ExactCallCount(),
          read.unreadLines, read.firstUnreadLine};
}

void ExpectReading(std::string_view text, Reading expected) {
  // Cut to 300 characters, because one test passes texts of 100,000 entries.
  SCOPED_TRACE(std::string(text.substr(0, 300)));
  const Reading got = Read(text);
  EXPECT_EQ(got.countries, expected.countries);
  EXPECT_EQ(got.prefixes, expected.prefixes);
  EXPECT_EQ(got.exactCalls, expected.exactCalls);
  EXPECT_EQ(got.unreadLines, expected.unreadLines);
  EXPECT_EQ(got.firstUnreadLine, expected.firstUnreadLine);
}

// The '*' before a primary prefix sets waeListOnly and is not part of the prefix. Signs of
// longitude and UTC offset are kept as the file has them.
TEST(CountryFileReaderTest, ReadsTheCountryLineFields) {
  const CountryFileRead read = ReadCountryFile(
      "Vienna Intl Ctr:          15:  28:  EU:   48.20:   -16.30:    -1.0:  *4U1V:\r\n"
      "    =4U1VIC,4U1V;\r\n"
      "Conway Reef:  32:  56:  OC:  -22.00:  -175.00:   -12.0:  3D2/c:\n"
      "    =3D2C;\n");
  EXPECT_EQ(read.unreadLines, 0u);
  const std::optional<Country> vienna = read.file.CountryOf("4U1VIC");
  ASSERT_TRUE(vienna);
  EXPECT_EQ(vienna->name, "Vienna Intl Ctr");
  EXPECT_EQ(vienna->cqZone, 15);
  EXPECT_EQ(vienna->ituZone, 28);
  EXPECT_EQ(vienna->continent, "EU");
  EXPECT_DOUBLE_EQ(vienna->latitude, 48.20);
  EXPECT_DOUBLE_EQ(vienna->longitude, -16.30);
  EXPECT_DOUBLE_EQ(vienna->utcOffset, -1.0);
  EXPECT_EQ(vienna->primaryPrefix, "4U1V");
  EXPECT_TRUE(vienna->waeListOnly);
  const std::optional<Country> reef = read.file.CountryOf("3D2C");
  ASSERT_TRUE(reef);
  EXPECT_EQ(reef->primaryPrefix, "3D2/c");
  EXPECT_FALSE(reef->waeListOnly);
  EXPECT_DOUBLE_EQ(reef->utcOffset, -12.0);

  // As an editor may save it.
  const CountryFileRead marked = ReadCountryFile("\xEF\xBB\xBF" + std::string(kMonaco) + "3A;\n");
  // The three bytes of a UTF-8 byte order mark are skipped; otherwise they would become part of
  // the first country's name.
  EXPECT_EQ(marked.file.CountryOf("3A1")->name, "Monaco");
}

TEST(CountryFileReaderTest, ListingsOverrideTheirCountrysFields) {
  // The brackets tell the overrides apart: (CQ zone), [ITU zone], <latitude/longitude>,
  // {continent} and ~UTC offset~.
  const CountryFileRead read = ReadCountryFile(std::string(kMonaco) +
                                               "    3A,=3A1AA(5)[8]<40.50/75.25>{NA}~5.5~,\n"
                                               "    3A2~-3.0~{AF}[9](6),3A3( 7 ) ;\n");
  EXPECT_EQ(read.unreadLines, 0u);
  // Only the bare prefix 3A matches this call, so it shows the country's own values, untouched by
  // the overrides of its neighbours.
  const Country plain = *read.file.CountryOf("3A9ZZ");
  EXPECT_EQ(plain.cqZone, 14);
  EXPECT_EQ(plain.ituZone, 27);

  const Country all = *read.file.CountryOf("3A1AA");
  EXPECT_EQ(all.name, "Monaco");
  EXPECT_EQ(all.cqZone, 5);
  EXPECT_EQ(all.ituZone, 8);
  EXPECT_DOUBLE_EQ(all.latitude, 40.50);
  EXPECT_DOUBLE_EQ(all.longitude, 75.25);
  EXPECT_EQ(all.continent, "NA");
  EXPECT_DOUBLE_EQ(all.utcOffset, 5.5);
  EXPECT_EQ(all.primaryPrefix, "3A");

  // Any order; what an entry does not override stays the country's.
  const Country some = *read.file.CountryOf("3A2XX");
  EXPECT_EQ(some.cqZone, 6);
  EXPECT_EQ(some.ituZone, 9);
  EXPECT_EQ(some.continent, "AF");
  EXPECT_DOUBLE_EQ(some.utcOffset, -3.0);
  EXPECT_DOUBLE_EQ(some.latitude, 43.73);
  // Blanks inside the brackets are ignored, so "( 7 )" is 7.
  EXPECT_EQ(read.file.CqZone("3A3XX"), 7);
}

TEST(CountryFileReaderTest, ListsSpanLinesAndMayBeginOnTheCountryLine) {
  // clang-format off
  ExpectReading(std::string(kMonaco) + "    3A,=3A1AA,\n\n    3A2,\t=3A/K1ABC/P,\n    3A3;\n",
                {.countries = 1, .prefixes = 3, .exactCalls = 2, .unreadLines = 0, .firstUnreadLine = 0});
  // The primary prefix is not itself counted as a listing: X1, X2, Y1 and Y2 make four, without X
  // and Y.
  ExpectReading("X: 1: 1: EU: 0: 0: 0: X: X1,X2;\nY: 2: 2: AS: 0: 0: 0: Y: Y1\n    ,Y2;\n",
                {.countries = 2, .prefixes = 4, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0});
  // Empty entries, as between two commas or before the ';', are passed over and do not make the
  // line unread.
  ExpectReading("X: 1: 1: EU: 0: 0: 0: X:\n    X1,,X2, ;\n",
                {.countries = 1, .prefixes = 2, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0});
  ExpectReading("", {.countries = 0, .prefixes = 0, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0});
  ExpectReading(" \n\t\r\n\n", {.countries = 0, .prefixes = 0, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0});
  // clang-format on
}

TEST(CountryFileReaderTest, CountryLinesThatCannotBeReadAreCountedWithTheirLists) {
  // Zones run from 1 to 40 and from 1 to 90, and continents must be in capitals. Numbers must fill
  // their field, without exponents, nan or inf.
  const std::string_view badCountryLines[] = {
      "Monaco:  0: 27: EU: 43.73: -7.40: -1.0: 3A:",   // no CQ zone
      "Monaco: 41: 27: EU: 43.73: -7.40: -1.0: 3A:",   // CQ zone beyond 40
      "Monaco:   : 27: EU: 43.73: -7.40: -1.0: 3A:",   // an empty CQ zone
      "Monaco: 1x: 27: EU: 43.73: -7.40: -1.0: 3A:",   // not a number
      "Monaco: -5: 27: EU: 43.73: -7.40: -1.0: 3A:",   //
      "Monaco: 99999999999: 27: EU: 0: 0: 0: 3A:",     // beyond int
      "Monaco: 14: 91: EU: 43.73: -7.40: -1.0: 3A:",   // ITU zone beyond 90
      "Monaco: 14:  0: EU: 43.73: -7.40: -1.0: 3A:",   //
      "Monaco: 14: 27: XX: 43.73: -7.40: -1.0: 3A:",   // no continent
      "Monaco: 14: 27: eu: 43.73: -7.40: -1.0: 3A:",   //
      "Monaco: 14: 27: EU: 90.01: -7.40: -1.0: 3A:",   // latitude beyond 90
      "Monaco: 14: 27: EU: 43.73: 180.5: -1.0: 3A:",   // longitude beyond 180
      "Monaco: 14: 27: EU: 43.73:   nan: -1.0: 3A:",   //
      "Monaco: 14: 27: EU: 4e1: -7.40: -1.0: 3A:",     // no exponents
      "Monaco: 14: 27: EU: 43.73: -7.40:  inf: 3A:",   // UTC offset
      "Monaco: 14: 27: EU: 43.73: -7.40: 24.5: 3A:",   //
      "Monaco: 14: 27: EU: 43.73: -7.40: -1.0:   :",   // no primary prefix
      "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3-A:",  //
      "      : 14: 27: EU: 43.73: -7.40: -1.0: 3A:",   // no name
      "Monaco: 14: 27: EU: 43.73: -7.40: -1.0:",       // cut short: seven fields
      "Monaco:   14:  27:  EU:",                       //
  };
  for (const std::string_view line : badCountryLines) {
    // clang-format off
    ExpectReading(std::string(kMonaco) + "    3A;\n" + std::string(line) + "\n    3B,\n    3C;\n" +
                  std::string(kMonaco) + "    3D;\n",
                  {.countries = 2, .prefixes = 2, .exactCalls = 0, .unreadLines = 3, .firstUnreadLine = 3});
    // clang-format on
  }
}

TEST(CountryFileReaderTest, AListLineWithAnEntryThatCannotBeReadKeepsItsOtherEntries) {
  // The sv suffix on the last entry keeps its NUL. Without it the text would end there and leave
  // "3A", which is a good entry.
  const std::string_view badEntries[] = {
      "3A(0)",  "3A(41)", "3A()",       "3A(5",     "3A(5]",     "3A[91]",  "3A[x]",
      "3A{XX}", "3A{}",   "3A<40.5>",   "3A<91/0>", "3A<0/181>", "3A<a/b>", "3A~25~",
      "3A~1",   "3A(5)x", "3A x",       "3-A",      "3A/P",      "=",       "=3A.B",
      "(5)",    "3A\x01", "3A\xC3\x84", "3A\0B"sv};
  for (const std::string_view entry : badEntries) {
    // clang-format off
    ExpectReading(std::string(kMonaco) + "    3A1,\n    3A2," + std::string(entry) + ",=3A3AA;\n",
                  {.countries = 1, .prefixes = 2, .exactCalls = 1, .unreadLines = 1, .firstUnreadLine = 3});
    // clang-format on
  }
}

// A list without its closing ';' keeps its entries but counts its country line as unread, unless
// that line is counted already.
TEST(CountryFileReaderTest, TruncatedAndHostileFiles) {
  // clang-format off
  struct Case { std::string_view what; std::string text; Reading expected; };
  const Case cases[] = {
      {"garbage", "garbage\n\x7F\x80\xFF\n",
       {.countries = 0, .prefixes = 0, .exactCalls = 0, .unreadLines = 2, .firstUnreadLine = 1}},
      {"a list before any country", "    3A,3B;\n" + std::string(kMonaco) + "    3A;\n",
       {.countries = 1, .prefixes = 1, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
      {"cut in the list", std::string(kMonaco) + "    3A,3B",
       {.countries = 1, .prefixes = 2, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
      {"cut after the country line", std::string(kMonaco),
       {.countries = 1, .prefixes = 0, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
      {"cut in the country line", std::string(kMonaco) + "    3A;\nMonaco:      14:  2",
       {.countries = 1, .prefixes = 1, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 3}},
      {"a list that runs into the next country",
       std::string(kMonaco) + "    3A,\n    3B,\n" + std::string(kMonaco) + "    3C;\n",
       {.countries = 2, .prefixes = 3, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
      {"an unended list after a counted line",
       std::string(kMonaco) + "    3A,3-B,\n" + std::string(kMonaco) + "    3C;\n",
       {.countries = 2, .prefixes = 2, .exactCalls = 0, .unreadLines = 2, .firstUnreadLine = 1}},
      {"an unended list whose country line was counted",
       "X: 1: 1: EU: 0: 0: 0: X: X-1\n" + std::string(kMonaco) + "    3C;\n",
       {.countries = 2, .prefixes = 1, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
      {"more after the ';'", std::string(kMonaco) + "    3A,3B; 3C\n",
       {.countries = 1, .prefixes = 2, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 2}},
      {"a NUL in a country line", "Mon\0aco: 14: 27: EU: 0: 0: 0: 3A:\n    3A;\n"s,
       {.countries = 1, .prefixes = 1, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0}},
      {"old Mac line ends", "X: 1: 1: EU: 0: 0: 0: X:\r    X1;\rY: 2: 2: AS: 0: 0: 0: Y:\r    Y1;\r",
       {.countries = 1, .prefixes = 1, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectReading(c.text, c.expected);
  }
}

TEST(CountryFileReaderTest, ManyEntriesOnOneLine) {
  std::string good(kMonaco);
  std::string bad(kMonaco);
  for (int i = 0; i < 100'000; ++i) {
    good += "3A" + std::to_string(i) + ",";
    bad += "3A(99),";
  }
  good += ";\n";
  bad += ";\n";
  // clang-format off
  ExpectReading(good, {.countries = 1, .prefixes = 100'000, .exactCalls = 0, .unreadLines = 0, .firstUnreadLine = 0});
  ExpectReading(bad, {.countries = 1, .prefixes = 0, .exactCalls = 0, .unreadLines = 1, .firstUnreadLine = 2});
  // clang-format on
}

TEST(CountryFileReaderTest, NamesTheFirstUnreadLineShortAndPrintable) {
  // The tab and the carriage return are trimmed before the text is cut, so the shown part begins
  // with the first x. The 200 characters must stay above kUnreadLineShown, or nothing would be
  // cut.
  const std::string longLine = "\t" + std::string(200, 'x') + "\r";
  const CountryFileRead cut = ReadCountryFile(std::string(kMonaco) + "    3A;\n" + longLine + "\n");
  EXPECT_EQ(cut.firstUnreadLine, 3u);
  EXPECT_EQ(cut.firstUnread, std::string(kUnreadLineShown, 'x') + "...");

  // Both lines are counted, but only the first is shown. Its outer blanks go, and each byte that
  // is not printable ASCII becomes one '?'.
  const CountryFileRead odd = ReadCountryFile("  bad\x01line\xFF  \nworse\n");
  EXPECT_EQ(odd.unreadLines, 2u);
  EXPECT_EQ(odd.firstUnreadLine, 1u);
  EXPECT_EQ(odd.firstUnread, "bad?line?");
}

}  // namespace
