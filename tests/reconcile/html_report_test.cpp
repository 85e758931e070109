#include "reconcile/html_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconcile/html_lists.h"
#include "reconcile/matching.h"

namespace reconcile {
namespace {

constexpr std::int64_t kStart = 1797480300000LL;  // 2026-12-17T04:05:00.000Z

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Logs STN1 to STNn, each typed at once a minute for three minutes; STN2 loses all of its second
// minute, STN3 half of it (one of two contacts).
std::string ReportOf(int stations) {
  std::vector<TypedContact> typed;
  std::vector<StationLog> logs;
  for (int number = 1; number <= stations; ++number) {
    const std::string station = "STN" + std::to_string(number);
    StationLog log{station + ".adi", station, {}, {}, 0};
    for (int minute = 0; minute < 3; ++minute) {
      for (int second : {10, 40}) {
        const std::int64_t at = kStart + (minute * 60 + second) * 1000LL;
        std::string call(1, 'K');
        call += std::to_string(number);
        call.push_back('A');
        call.push_back(static_cast<char>('A' + minute));
        call.push_back(second == 10 ? 'X' : 'Y');
        typed.push_back({at, station, call});
        const bool lost = minute == 1 && (number == 2 || (number == 3 && second == 40));
        if (!lost) {
          log.contacts.push_back({at + 500, TimeGrain::Second, typed.back().call, "", ""});
        }
      }
    }
    logs.push_back(std::move(log));
  }
  CheckSummary summary;
  summary.question = Question::Own;
  summary.journals = {"j.csv"};
  return HtmlReport(summary, CheckLogs(logs, typed, Question::Own, kDefaultToleranceMs));
}

TEST(HtmlReportTest, OneGridOfLogsByMinutesColouredByTheShareLost) {
  const std::string html = ReportOf(3);
  // A cell per log and minute, in rows: all of STN2's second minute lost, half of STN3's.
  EXPECT_EQ(Occurrences(html, "<rect class=\"s"), 9u);
  EXPECT_EQ(Occurrences(html, "<rect class=\"s0\""), 7u);
  // Three minutes: cells of 48 pixels, as wide as a time of the axis needs.
  EXPECT_NE(html.find("class=\"s4\" x=\"" + std::to_string(150 + 48) + "\" y=\"12\""),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("class=\"s3\" x=\"198\" y=\"24\""), std::string::npos);
  EXPECT_NE(
      html.find("<title>STN3 04:06: 1 of 2 typed missing, garbled, misfiled or doubled</title>"),
      std::string::npos);
  EXPECT_NE(html.find("'s typed contacts missing, garbled, misfiled or doubled: "),
            std::string::npos);
  EXPECT_NE(html.find("class=\"legend\""), std::string::npos);
  EXPECT_LT(html.find("class=\"grid\""), html.find("<table>"));
  // Few logs: their charts are shown.
  EXPECT_EQ(Occurrences(html, "<figure>"), 3u);
  EXPECT_EQ(html.find("<details>"), std::string::npos);
}

// Two logs; the line under the opening one names every kind of fault either has.
TEST(HtmlReportTest, TheVerdictNamesTheKindsOfFaultTheLogsHave) {
  struct Case {
    LogResult::Unlisted first;  // how many of each kind: missing, garbled, misfiled
    std::int64_t doubled;
    LogResult::Unlisted second;
    bool unread;
    const char* verdict;
  };
  // clang-format off
  const Case cases[] = {
      {{},          0, {},          false, "<p class=\"ok\">Nothing is missing, garbled, misfiled or doubled.</p>"},
      {{0, 0, 1},   0, {},          false, "<p class=\"bad\">Contacts are misfiled.</p>"},
      {{2},         0, {0, 0, 1},   false, "<p class=\"bad\">Contacts are missing and misfiled.</p>"},
      {{0, 1},      1, {3},         false, "<p class=\"bad\">Contacts are missing, garbled and doubled.</p>"},
      {{1, 1, 1},   1, {},          false, "<p class=\"bad\">Contacts are missing, garbled, misfiled and doubled.</p>"},
      {{},          0, {},          true,  "<p class=\"bad\">Some records could not be read.</p>"},
      {{},          0, {0, 0, 2},   true,  "<p class=\"bad\">Contacts are misfiled. Some records could not be read.</p>"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<LogResult> results(2);
    results[0].unlisted = c.first;
    results[0].doubled = c.doubled;
    results[1].unlisted = c.second;
    if (c.unread) results[1].unread.push_back({3, "no CALL"});
    const std::string html = HtmlReport(CheckSummary{}, results);
    EXPECT_NE(html.find(std::string(".</p>\n") + c.verdict + "\n<h2>"), std::string::npos)
        << c.verdict << "\n"
        << html.substr(0, html.find("<h2>"));
  }
}

TEST(HtmlReportTest, ChartsOfMoreThanTenLogsAreFoldedBelowTheGrid) {
  const std::string html = ReportOf(11);
  EXPECT_EQ(Occurrences(html, "<rect class=\"s"), 33u);
  EXPECT_EQ(Occurrences(html, "<figure>"), 11u);
  const std::size_t folded = html.find("<details><summary>");
  ASSERT_NE(folded, std::string::npos);
  EXPECT_LT(folded, html.find("<figure>"));
  EXPECT_NE(html.find("(11 charts)</summary>"), std::string::npos);
}

TEST(HtmlReportTest, LongerRunsHaveWiderCellsEachShowingItsSpan) {
  struct Row {
    std::int64_t minutes;  // from the first contact's minute to the last's
    std::size_t cells;
    const char* per;
    const char* firstTitle;
  };
  const Row rows[] = {
      {60, 60, "minute", "04:05: 0 of 1"},
      {240, 240, "minute", "04:05: 0 of 1"},
      {241, 49, "5 minutes", "04:05-04:10: 0 of 1"},
      {20 * 60, 240, "5 minutes", "04:05-04:10: 0 of 1"},
      {20 * 60 + 1, 81, "15 minutes", "04:05-04:20: 0 of 1"},
      // Longer than a day: the times of day come again, so the date is shown.
      {48 * 60, 192, "15 minutes", "2026-12-17 04:05-04:20: 0 of 1"},
      {60 * 60 + 1, 61, "60 minutes", "2026-12-17 04:05-05:05: 0 of 1"},
  };
  for (const Row& row : rows) {
    LogResult result;
    result.label = "STN1.adi";
    result.station = "STN1";
    result.minutes[kStart] = {1, 0, 1};
    result.minutes[kStart + (row.minutes - 1) * kMinuteMs] = {2, 1, 1};
    const std::string html = HtmlReport(CheckSummary{}, {result});
    SCOPED_TRACE(row.minutes);
    EXPECT_EQ(Occurrences(html, "<rect class=\""), row.cells);
    EXPECT_NE(html.find(std::string("by log and ") + row.per + "\">"), std::string::npos);
    EXPECT_NE(html.find(std::string("<title>STN1 ") + row.firstTitle + " typed"),
              std::string::npos);
    // The last cell holds the last minute, whatever its span.
    EXPECT_EQ(Occurrences(html, ": 1 of 2 typed"), 1u);
    // Over a day, the time axis marks midnight by its date.
    EXPECT_EQ(html.find(">12-18</text>") != std::string::npos, row.minutes > 24 * 60);
  }
}

TEST(HtmlReportTest, ALongListIsFoldedUnderItsHeading) {
  struct Case {
    std::size_t missing;
    bool folded;
  };
  for (const Case& c : {Case{kLongestOpenList, false}, Case{kLongestOpenList + 1, true}}) {
    LogResult result;
    result.label = "STN1.adi";
    result.missing.assign(c.missing, TypedContact{kStart, "STN1", "K1ABC"});
    const std::string html = HtmlContactLists({result});
    EXPECT_EQ(Occurrences(html, "<li>"), c.missing);
    const std::string summary =
        "<h2>Missing</h2>\n<details><summary>Show the " + std::to_string(c.missing) + " lines";
    EXPECT_EQ(html.find(summary) == 0, c.folded) << html.substr(0, 80);
    EXPECT_EQ(html.find("<h2>Missing</h2>\n<ul>") == 0, !c.folded);
  }
}

}  // namespace
}  // namespace reconcile
