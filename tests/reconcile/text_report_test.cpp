/*
 * Takes small journals and ADIF logs through ReadJournalContacts, ReadAdif, Reconciler and
 * TextReport, and checks which contacts count as misfiled, that is, found but logged on another
 * band or mode than they were typed on. Each case in the table holds a journal, a log and what
 * must come out. The loop checks the result's counts and the report's text, so a misfiled contact
 * must show in both. Entries typed and then taken back are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconcile/adif_log.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/text_report.h"

namespace reconcile {
namespace {

const std::string kHead =
    "time,station,what,text\r\n"
    "2026-12-17T04:05:00.000Z,,start,monkeys=1;pattern=STN%d;rate=450 Q/h;seed=7\r\n";
// The journal gives the band as 20 where the log has 20m. Contacts after these lines count as
// typed on 20m CW until another band or mode line for the station.
const std::string kOnTwentyCw =
    "2026-12-17T04:05:00.001Z,STN1,band,20\r\n2026-12-17T04:05:00.002Z,STN1,mode,CW\r\n";

// One ADIF record, with time as HHMMSS in whole seconds. The length of CALL is worked out, 5 for
// K1ABC, but fields goes in as it stands, so its lengths must already be right.
std::string Record(const char* call, const char* time, const std::string& fields) {
  return std::string("<CALL:") + std::to_string(std::string(call).size()) + ">" + call +
         "<QSO_DATE:8>20261217<TIME_ON:6>" + time + fields + "<EOR>\r\n";
}

// One station's journal and its log, checked with --own, through the text report.
TEST(TextReportTest, MisfiledContactsAndPartialEntriesLogged) {
  struct Case {
    const char* name;
    std::string journal;  // after kHead
    std::string log;
    std::size_t misfiled = 0;
    std::int64_t extra = 0;
    std::vector<std::string> listed = {};  // lines the report holds
  };
  // Band and mode are compared only where they are known. W2XYZ is typed at 04:05:01, before the
  // band and mode lines, and the band 2O, with a letter O, is none, so neither contact is
  // misfiled. Without BAND, a FREQ of 7.025 counts as 40m. In the last case k1a is logged 2 s
  // after K1A was taken back, within the tolerance, and K1A again nearly nine minutes after; both
  // are extra, but only the first is a partial entry.
  const std::vector<Case> cases = {
      {"misfiled band",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n",
       Record("K1ABC", "040507", "<BAND:3>40m<MODE:2>CW"),
       1,
       0,
       {"Misfiled (time typed, station typed at, callsign, typed on, logged on, log):\n"
        "  2026-12-17T04:05:06.000Z  STN1     K1ABC         20m CW        40m CW        "
        "log.adi\n"}},
      {"misfiled mode",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n",
       Record("K1ABC", "040507", "<BAND:3>20M<MODE:3>SSB"),
       1,
       0,
       {"K1ABC         20m CW        20M SSB       log.adi\n"}},
      {"FREQ without BAND",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n",
       Record("K1ABC", "040507", "<FREQ:5>7.025<MODE:2>CW"),
       1,
       0,
       {"K1ABC         20m CW        40m CW        log.adi\n"}},
      {"unknown band, not checked: typed before the band line, logged on no band",
       "2026-12-17T04:05:01.000Z,STN1,contact,W2XYZ\r\n"
       "2026-12-17T04:05:03.000Z,STN1,band,20\r\n2026-12-17T04:05:04.000Z,STN1,mode,CW\r\n"
       "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n",
       Record("W2XYZ", "040502", "<BAND:3>40m<MODE:3>SSB") +
           Record("K1ABC", "040507", "<BAND:2>2O<MODE:2>CW"),
       0},
      {"band and mode changed during the run; a band line not delivered changes nothing",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n" +
           "2026-12-17T04:05:10.000Z,STN1,band,40\r\n2026-12-17T04:05:12.000Z,STN1,mode,SSB\r\n" +
           "2026-12-17T04:05:14.000Z,STN1,undelivered,band 15;delivered=1\r\n" +
           "2026-12-17T04:05:20.000Z,STN1,contact,W2XYZ\r\n",
       Record("K1ABC", "040507", "<BAND:3>20m<MODE:2>CW") +
           Record("W2XYZ", "040521", "<BAND:3>40m<MODE:3>SSB"),
       0},
      {"corrected and dupe lines are notes, not contacts",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,corrected,K1ABC;slip=K1AXB\r\n" +
           "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n" +
           "2026-12-17T04:05:30.000Z,STN1,dupe,K1ABC\r\n" +
           "2026-12-17T04:05:30.000Z,STN1,contact,K1ABC\r\n",
       Record("K1ABC", "040507", "<BAND:3>20m<MODE:2>CW") +
           Record("K1ABC", "040531", "<BAND:3>20m<MODE:2>CW"),
       0},
      {"an old journal without band lines", "2026-12-17T04:05:06.000Z,STN1,contact,K1ABC\r\n",
       Record("K1ABC", "040507", "<BAND:3>40m<MODE:3>SSB"), 0},
      {"partial entry logged within the tolerance, still extra; one past it only extra",
       kOnTwentyCw + "2026-12-17T04:05:06.000Z,STN1,abandoned,K1A\r\n" +
           "2026-12-17T04:05:20.000Z,STN1,contact,W2XYZ\r\n",
       Record("k1a", "040508", "") + Record("W2XYZ", "040521", "") + Record("K1A", "041500", ""),
       0,
       2,
       {"Partial entry logged, counted as extra (time taken back, station, entry, time logged, "
        "log):\n  2026-12-17T04:05:06.000Z  STN1     K1A           2026-12-17T04:05:08.000Z  "
        "log.adi\n"}},
  };
  for (const Case& c : cases) {
    const JournalContents journal = ReadJournalContacts(kHead + c.journal, "j.csv");
    StationLog log = ReadAdif("<EOH>\r\n" + c.log, "log.adi");
    // Question::Own compares a log with the contacts of its own station, so the station must be
    // set before Check.
    log.station = "STN1";
    const Reconciler reconciler(journal.contacts, Question::Own, kDefaultToleranceMs,
                                journal.abandoned);
    const std::vector<LogResult> results = {reconciler.Check(log)};
    const LogResult& result = results[0];
    // A misfiled contact still counts as found: the first case has 1 typed, 1 found and 1
    // misfiled.
    EXPECT_EQ(result.typed, result.found) << c.name;
    EXPECT_EQ(result.misfiled.size(), c.misfiled) << c.name;
    EXPECT_EQ(result.extra, c.extra) << c.name;
    // Extra contacts alone are no fault: the last case has two and expects false here.
    EXPECT_EQ(AnyFault(results), c.misfiled > 0) << c.name;
    CheckSummary summary;
    summary.question = Question::Own;
    summary.journals = {"j.csv"};
    const std::string text = TextReport(summary, results);
    for (const std::string& line : c.listed) {
      EXPECT_NE(text.find(line), std::string::npos) << c.name << "\n" << text;
    }
    // A misfiled contact is a fault of the minute it was typed in.
    std::int64_t faulty = 0;
    for (const auto& [minute, tally] : result.minutes) faulty += tally.faulty;
    EXPECT_EQ(faulty, static_cast<std::int64_t>(c.misfiled)) << c.name;
    EXPECT_EQ(text.find("Misfiled (") != std::string::npos, c.misfiled > 0) << c.name;
    EXPECT_EQ(
        text.find("\nNothing is missing, garbled, misfiled or doubled.\n") != std::string::npos,
        c.misfiled == 0)
        << c.name;
    // This compares the text with the result, not with the case; that the last case finds a
    // partial entry at all is checked by its listed lines.
    EXPECT_EQ(text.find("Partial entry") != std::string::npos, !result.partialEntries.empty())
        << c.name;
  }
}

}  // namespace
}  // namespace reconcile
