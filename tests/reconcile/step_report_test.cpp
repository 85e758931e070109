/*
 * Takes journals with stepped rates through ReadJournalContacts, CheckLogs and StepReport, and
 * compares the table by rate character by character. A StepReport first gets each journal with
 * AddJournal, which tells it the steps, then each log's result with Count; Text and Marks are read
 * after that. The marks also pass through a CheckSummary into the HTML report, where their places
 * on the charts are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/journal_reader.h"
#include "reconcile/html_report.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/matching.h"
#include "reconcile/step_report.h"

namespace reconcile {
namespace {

constexpr std::int64_t kT0 = 1797480300000;  // 2026-12-17T04:05:00.000Z

const std::string kHeader = "time,station,what,text\r\n";
// The text field is quoted because the step list in args holds a comma, which would otherwise end
// the CSV field.
const std::string kStart =
    "2026-12-17T04:05:00.000Z,,start,\"monkeys=2;pattern=STN%d;rate=120 Q/h;seed=7;args=--steps "
    "120:1m,450:1m\"\r\n";

TEST(StepReportTest, FoundAndMissingStepByStep) {
  // A rate line opens a step that lasts until the next one: the contacts at 04:05:30 and 04:05:40
  // belong to step 1, the three from 04:06:10 on to step 2.
  const std::string journal = kHeader + kStart +
                              "2026-12-17T04:05:00.001Z,,rate,rate=120 Q/h;step=1/2;seconds=60\r\n"
                              "2026-12-17T04:05:30.000Z,STN1,contact,K1ABC\r\n"
                              "2026-12-17T04:05:40.000Z,STN2,contact,W2XYZ\r\n"
                              "2026-12-17T04:06:00.100Z,,rate,rate=450 Q/h;step=2/2;seconds=60\r\n"
                              "2026-12-17T04:06:10.000Z,STN1,contact,DL1AA\r\n"
                              "2026-12-17T04:06:20.000Z,STN2,contact,G4ABC\r\n"
                              "2026-12-17T04:06:30.000Z,STN1,contact,F5XYZ\r\n"
                              "2026-12-17T04:07:00.200Z,,stop,steps\r\n";
  const std::vector<TypedContact> typed = ReadJournalContacts(journal, "j.csv").contacts;
  // The log kept the first step whole, lost two contacts of the second and garbled one.
  const StationLog log{"all.adi",
                       "",
                       {{kT0 + 30000, TimeGrain::Millisecond, "K1ABC", "", ""},
                        {kT0 + 40000, TimeGrain::Millisecond, "W2XYZ", "", ""},
                        {kT0 + 70000, TimeGrain::Millisecond, "DL1AB", "", ""}},
                       {},
                       0};
  StepReport report;
  report.AddJournal("j.csv", ReadJournal(journal), typed);
  const std::vector<LogResult> results =
      CheckLogs({log}, typed, Question::All, kDefaultToleranceMs);
  // Count needs the same list of typed contacts that the result was checked against. Step 2 comes
  // to 3 typed = 0 found + 2 missing (G4ABC, F5XYZ) + 1 garbled (DL1AA, logged as DL1AB).
  for (const LogResult& result : results) report.Count(typed, result);

  EXPECT_EQ(
      report.Text(),
      "\nBy rate, over all logs:\n"
      "step   from                     rate        typed    found  missing  garbled misfiled\n"
      "j.csv\n"
      "1/2    2026-12-17T04:05:00.001Z 120 Q/h         2        2        0        0        0\n"
      "2/2    2026-12-17T04:06:00.100Z 450 Q/h         3        0        2        1        0\n");
  const std::vector<StepMark> marks = report.Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].utcMs, kT0 + 1);
  EXPECT_EQ(marks[0].label, "step 1/2: 120 Q/h");
  EXPECT_EQ(marks[1].utcMs, kT0 + 60100);
  EXPECT_EQ(marks[1].label, "step 2/2: 450 Q/h");

  // The charts span the two minutes from 04:05; each mark stands where its step began.
  CheckSummary summary;
  summary.stepMarks = marks;
  const std::string html = HtmlReport(summary, results);
  // The numbers fit a chart that starts at x = 36 and gives the two minutes 648 units: 60.1 s lie
  // at 36 + 648 * 60.1 / 120 = 360.54, written 360.5, while the first step's 1 ms moves its mark
  // by only about 0.005.
  EXPECT_NE(html.find("<line class=\"step\" x1=\"36.0\" x2=\"36.0\" y1=\"18\" y2=\"92\">"
                      "<title>step 1/2: 120 Q/h from 04:05:00</title></line>"),
            std::string::npos);
  EXPECT_NE(html.find("<line class=\"step\" x1=\"360.5\" x2=\"360.5\" y1=\"18\" y2=\"92\">"
                      "<title>step 2/2: 450 Q/h from 04:06:00</title></line>"),
            std::string::npos);
}

TEST(StepReportTest, EachJournalsContactsCountInItsOwnSteps) {
  // Two PCs, their steps a few seconds apart.
  const auto journal = [](const std::string& station, const std::string& secondStep) {
    return kHeader + kStart +
           "2026-12-17T04:05:00.001Z,,rate,rate=120 Q/h;step=1/2;seconds=60\r\n" +
           "2026-12-17T04:06:" + secondStep + ".000Z,,rate,rate=450 Q/h;step=2/2;seconds=60\r\n" +
           "2026-12-17T04:06:05.000Z," + station + ",contact,K1ABC\r\n";
  };
  // Both contacts are typed at 04:06:05. In a.csv that is step 2, begun at 04:06:00; in b.csv it
  // is still step 1, since step 2 begins at 04:06:08. One table of steps for both journals would
  // put them in the same row.
  const std::string a = journal("STN1", "00");
  const std::string b = journal("STN2", "08");
  const std::vector<TypedContact> typedA = ReadJournalContacts(a, "a.csv").contacts;
  const std::vector<TypedContact> typedB = ReadJournalContacts(b, "b.csv").contacts;
  StepReport report;
  report.AddJournal("a.csv", ReadJournal(a), typedA);
  report.AddJournal("b.csv", ReadJournal(b), typedB);
  std::vector<TypedContact> typed = typedA;
  typed.insert(typed.end(), typedB.begin(), typedB.end());
  // The log is empty, so both contacts are missing, each in its own journal's rows.
  report.Count(typed, CheckLogs({{"none.adi", "", {}, {}, 0}}, typed, Question::All,
                                kDefaultToleranceMs)[0]);

  EXPECT_EQ(
      report.Text(),
      "\nBy rate, over all logs:\n"
      "step   from                     rate        typed    found  missing  garbled misfiled\n"
      "a.csv\n"
      "1/2    2026-12-17T04:05:00.001Z 120 Q/h         0        0        0        0        0\n"
      "2/2    2026-12-17T04:06:00.000Z 450 Q/h         1        0        1        0        0\n"
      "b.csv\n"
      "1/2    2026-12-17T04:05:00.001Z 120 Q/h         1        0        1        0        0\n"
      "2/2    2026-12-17T04:06:08.000Z 450 Q/h         0        0        0        0        0\n");
}

}  // namespace
}  // namespace reconcile
