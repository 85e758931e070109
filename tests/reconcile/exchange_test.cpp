/*
 * Follows the exchange, the words sent along with a callsign, from its sources to the reports.
 * ExchangeHeld compares typed words with logged ones; ReadAdif and ReadJournalContacts collect
 * those words from the two kinds of file. CheckLog then weighs the exchange of the contacts it has
 * matched, and RunCheck carries the result into the summary line, the text and HTML reports and
 * the details file.
 */
#include "reconcile/exchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reconcile/adif_log.h"
#include "reconcile/check_run.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/matching.h"
#include "reconcile/program.h"
#include "reconcile/text_report.h"
#include "support/scratch_folder.h"

namespace reconcile {
namespace {

constexpr std::int64_t kStart = 1797480300000LL;  // 2026-12-17T04:05:00.000Z

TEST(ExchangeTest, EachTypedWordIsOneOfTheWordsLogged) {
  struct Case {
    const char* typed;
    const char* logged;
    bool held;
  };
  const std::vector<Case> cases = {
      {"599 05", "599 05", true},
      {"599 05", "599 15", false},
      {"599 05", "599 5", true},             // numbers as numbers
      {"59 0001234", "59 1234", true},       //
      {"599 0", "599 000", true},            //
      {"599 05", "599 5A", false},           // a word of letters is no number
      {"5nn ma", "5NN MA", true},            // case ignored
      {"599 05", "05 599", true},            // the fields' order does not matter
      {"599 05", "599 05 Ann FN42", true},   // more logged than typed
      {"599 05", "599", false},              // a field lost
      {"599 05", "", false},                 //
      {"599 599", "599 05", false},          // a logged word stands for one typed word
      {"599 599", "599 0599", true},         //
      {"59 123", "59 1234", false},          // a serial cut to three digits
      {"  599   05 ", "599\t05\r\n", true},  // blanks, tabs and line ends apart
      {"", "599 05", true},                  // nothing typed to check
  };
  for (const Case& c : cases) {
    // The order of the arguments matters: words logged beyond those typed are accepted, but a
    // typed word that was not logged is not.
    EXPECT_EQ(ExchangeHeld(c.typed, c.logged), c.held) << c.typed << " / " << c.logged;
  }
  std::string words;
  // The words pile up in one string over three calls. Blanks around and between them shrink to
  // one, and the empty value adds neither a word nor a blank, so the result has no gap between 599
  // and 5.
  for (const char* value : {" 599 ", "", "5\t Ann  Lee"}) AppendExchangeWords(words, value);
  EXPECT_EQ(words, "599 5 Ann Lee");
}

TEST(ExchangeTest, AnAdifRecordGivesItsExchangeFieldsInItsOrder) {
  struct Case {
    const char* name;
    std::string fields;
    std::string exchange;
  };
  // Words come in the order of the record's fields, whatever their names, and sent fields such as
  // RST_SENT are left out. Field names match whole and in any case, so CQZZ is not taken for CQZ.
  // At most eight fields are kept: of nine SRX fields the last is dropped.
  const std::vector<Case> cases = {
      {"none", "<RST_SENT:3>599 <STX:2>12", ""},
      {"report and zone", "<RST_RCVD:3>599<CQZ:2>05", "599 05"},
      {"record's order", "<SRX:4>1234 <RST_RCVD:2>59", "1234 59"},
      {"string split into words", "<RST_RCVD:3>599 <SRX_STRING:7>05  abc", "599 05 abc"},
      {"names in any case, long names too",
       "<rst_rcvd:3>599<Arrl_Sect:2>CT<precedence:1>A<gridsquare:4>FN31<srx_string:1>B",
       "599 CT A FN31 B"},
      {"every field of the list",
       "<ITUZ:1>8<STATE:2>MA<VE_PROV:2>ON<CLASS:2>2A<CHECK:2>71<NAME:3>Ann", "8 MA ON 2A 71 Ann"},
      {"past the eighth field, left out",
       "<SRX:1>1<SRX:1>2<SRX:1>3<SRX:1>4<SRX:1>5<SRX:1>6<SRX:1>7<SRX:1>8<SRX:1>9",
       "1 2 3 4 5 6 7 8"},
      {"names alike are not exchange fields", "<SRX_STRINGS:2>xx<MY_CQZ:1>5<CQZZ:1>6", ""},
  };
  for (const Case& c : cases) {
    // The second record has no exchange field, so words left over from the first would show up in
    // it.
    const std::string text = "<EOH><CALL:5>K1ABC<QSO_DATE:8>20261217<TIME_ON:6>040506" + c.fields +
                             "<EOR><CALL:5>K2ABC<QSO_DATE:8>20261217<TIME_ON:6>040507<EOR>";
    const StationLog log = ReadAdif(text, "log.adi");
    // Both records must have been read before they are indexed below.
    ASSERT_EQ(log.contacts.size(), 2u) << c.name;
    EXPECT_EQ(log.contacts[0].exchange.Text(), c.exchange) << c.name;
    EXPECT_TRUE(log.contacts[1].exchange.empty()) << c.name << ": a record's fields are its own";
  }
}

TEST(ExchangeTest, AnExchangeLineGoesWithTheContactLineOfItsEntry) {
  const std::string journal =
      "time,station,what,text\r\n"
      "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 "
      "Q/h;seed=7;exchange=zone\r\n"
      "2026-12-17T04:05:01.000Z,STN1,exchange,K1ABC 599 05\r\n"
      "2026-12-17T04:05:01.000Z,STN1,contact,K1ABC\r\n"
      // among the notes of a corrected entry, and another station's line between
      "2026-12-17T04:05:02.000Z,STN1,corrected,K2ABC;slip=K2AB\r\n"
      "2026-12-17T04:05:02.000Z,STN1,exchange,K2ABC 59 1234\r\n"
      "2026-12-17T04:05:02.000Z,STN2,contact,K3ABC\r\n"
      "2026-12-17T04:05:02.000Z,STN1,dupe,K2ABC\r\n"
      "2026-12-17T04:05:02.000Z,STN1,contact,K2ABC\r\n"
      // no exchange line: none, and an earlier one is not carried over
      "2026-12-17T04:05:03.000Z,STN1,contact,K4ABC\r\n"
      // each line takes the clock anew: the contact line may come a millisecond later, or more
      // on a busy machine, as the run stops
      "2026-12-17T04:05:04.999Z,STN2,exchange,K5ABC 599 14\r\n"
      "2026-12-17T04:05:05.001Z,STN2,contact,K5ABC\r\n"
      "2026-12-17T04:05:06.000Z,STN2,exchange,K6ABC\r\n"
      "2026-12-17T04:05:06.000Z,STN2,contact,K6ABC\r\n"
      // another callsign's exchange line, even of the same moment, is not this contact's
      "2026-12-17T04:05:07.000Z,STN2,exchange,K7ABC 599 14\r\n"
      "2026-12-17T04:05:07.000Z,STN2,contact,K8ABC\r\n"
      "2026-12-17T04:05:07.000Z,,stop,time\r\n";
  // An exchange line waits for the contact line of its own station and callsign. K2ABC's words
  // survive STN2's contact and the dupe line in between, while K3ABC, logged at the other station,
  // gets none.
  const JournalContents read = ReadJournalContacts(journal, "j.csv");
  std::vector<std::string> got;
  for (const TypedContact& contact : read.contacts) {
    got.push_back(contact.station + " " + contact.call + ":" + contact.exchange.Text());
  }
  // Contacts stand in the order of their contact lines. K5ABC has its words although its two lines
  // are 2 ms apart and fall into different seconds; K6ABC's exchange line holds only the callsign,
  // which gives an empty exchange.
  EXPECT_EQ(got, (std::vector<std::string>{"STN1 K1ABC:599 05", "STN2 K3ABC:", "STN1 K2ABC:59 1234",
                                           "STN1 K4ABC:", "STN2 K5ABC:599 14",
                                           "STN2 K6ABC:", "STN2 K8ABC:"}));
}

// Seconds count from kStart, and the station is fixed at STN1, the one whose log the test checks.
TypedContact Typed(const char* call, int seconds, const char* exchange = "") {
  return {kStart + seconds * 1000LL, "STN1", call, "", "", exchange};
}

// Built with the grain of a second, as for a log that keeps times no finer than that.
LoggedContact Logged(const char* call, int seconds, const char* exchange = "") {
  return {kStart + seconds * 1000LL, TimeGrain::Second, call, "", "", exchange};
}

TEST(ExchangeTest, AFoundContactMustHoldTheExchangeTyped) {
  struct Case {
    const char* name;
    std::vector<TypedContact> typed;
    std::vector<LoggedContact> logged;
    std::int64_t wrong;
    // Expected when contacts were typed with an exchange but no record of the log holds one.
    bool unchecked = false;
  };
  // Two cases mark the border between wrong and unchecked. Where K1ABC's record has an exchange,
  // the log evidently keeps them, so K2ABC's record without one counts as wrong. Where neither
  // record has one, nothing is counted, and the log is flagged as unchecked instead.
  const std::vector<Case> cases = {
      {"right", {Typed("K1ABC", 0, "599 05")}, {Logged("K1ABC", 1, "599 05")}, 0},
      {"wrong", {Typed("K1ABC", 0, "599 05")}, {Logged("K1ABC", 1, "599 15")}, 1},
      {"numbers as numbers", {Typed("K1ABC", 0, "599 05")}, {Logged("K1ABC", 1, "599 5")}, 0},
      {"case ignored", {Typed("K1ABC", 0, "5nn ma")}, {Logged("K1ABC", 1, "5NN MA")}, 0},
      {"one record without it",
       {Typed("K1ABC", 0, "599 05"), Typed("K2ABC", 0, "599 05")},
       {Logged("K1ABC", 1, "599 05"), Logged("K2ABC", 1)},
       1},
      {"no exchange field in the whole log",
       {Typed("K1ABC", 0, "599 05"), Typed("K2ABC", 0, "599 05")},
       {Logged("K1ABC", 1), Logged("K2ABC", 1)},
       0,
       true},
      {"nothing typed, nothing checked", {Typed("K1ABC", 0)}, {Logged("K1ABC", 1, "599 15")}, 0},
      {"old journal, old log", {Typed("K1ABC", 0)}, {Logged("K1ABC", 1)}, 0},
      {"missing and garbled contacts are not weighed",
       {Typed("K1ABC", 0, "599 05"), Typed("K2ABC", 0, "599 05")},
       {Logged("K1ABD", 1, "599 15"), Logged("W9XYZ", 1, "599 15")},
       0},
  };
  for (const Case& c : cases) {
    // Matching allows 120,000 ms between typed and logged time, so the one second between them
    // here never decides a case.
    const LogResult result = CheckLog({"log.adi", "STN1", c.logged, {}, 0}, c.typed, 120 * 1000);
    EXPECT_EQ(result.ExchangeCount(), c.wrong) << c.name;
    EXPECT_EQ(result.exchangeUnchecked, c.unchecked) << c.name;
    // The last case has no wrong exchange, yet its contacts are missing or garbled, and that alone
    // must make AnyFault true.
    const bool otherFault = result.MissingCount() + result.GarbledCount() > 0;
    // An exchange that could not be checked counts as a fault too, so that such a log does not
    // pass as clean.
    EXPECT_EQ(AnyFault({result}), c.wrong > 0 || c.unchecked || otherFault) << c.name;
    if (c.wrong > 0) {
      // All contacts are typed at second 0, so the first minute holds every fault of the log.
      // Wrong exchanges must be counted there as well, not just in the total.
      EXPECT_EQ(result.minutes.begin()->second.faulty, c.wrong) << c.name;
    }
  }
}

// A journal of three contacts typed with a zone at STN1 and a log of them as given. The last
// one's Enter goes out as the run stops, its contact line a millisecond after its exchange line.
struct ExchangeRun {
  // Writes the journal and the log at once and points the request at them, so a test has only to
  // pass request to RunCheck.
  explicit ExchangeRun(const ScratchFolder& folder, const std::string& records) {
    folder.Write("journal.csv",
                 "time,station,what,text\r\n"
                 "2026-12-17T04:05:01.000Z,STN1,exchange,K1ABC 599 05\r\n"
                 "2026-12-17T04:05:01.000Z,STN1,contact,K1ABC\r\n"
                 "2026-12-17T04:05:09.000Z,STN1,exchange,K2ABC 599 14\r\n"
                 "2026-12-17T04:05:09.000Z,STN1,contact,K2ABC\r\n"
                 "2026-12-17T04:05:17.000Z,STN1,exchange,K3ABC 599 33\r\n"
                 "2026-12-17T04:05:17.001Z,STN1,contact,K3ABC\r\n"
                 "2026-12-17T04:05:17.001Z,,stop,time\r\n");
    // The end of the header is put in front here; records must not bring their own.
    folder.Write("STN1.adi", "<EOH>" + records);
    request.journals = {folder.PathOf("journal.csv")};
    request.logs = {{"STN1", folder.PathOf("STN1.adi")}};
    request.htmlPath = folder.PathOf("report.html");
    request.detailsPath = folder.PathOf("details.csv");
  }

  // The lengths 5 and 6 are fixed in the text, so call must have five characters and time six, or
  // the record would not say what was meant.
  static std::string Record(const char* call, const char* time, const std::string& fields) {
    return std::string("<CALL:5>") + call + "<QSO_DATE:8>20261217<TIME_ON:6>" + time + fields +
           "<EOR>\n";
  }

  CheckRequest request;
};

TEST(ExchangeTest, TheReportsListWrongExchangesAndSayWhereNoneCouldBeChecked) {
  struct Case {
    const char* name;
    std::string records;
    int exitStatus;
    std::int64_t wrong;
    const char* summary;
    std::vector<std::string> inText;
  };
  // The length is taken from the word itself: 05 gives a field of length 2 and 3 one of length 1.
  const auto withZone = [](const char* call, const char* time, const char* sent) {
    return ExchangeRun::Record(call, time,
                               std::string("<RST_RCVD:3>599<SRX_STRING:") +
                                   std::to_string(std::strlen(sent)) + ">" + sent);
  };
  // In the second case K1ABC was typed with 05 and logged with 15, and K3ABC with 33 and 3, which
  // makes two wrong; K2ABC agrees. The blanks at the end of the expected lines keep 599 3 from
  // matching a longer word such as 599 33. The third case has no wrong exchange and still ends
  // with the status for faults.
  const std::vector<Case> cases = {
      {"right",
       withZone("K1ABC", "040501", "05") + withZone("K2ABC", "040509", "14") +
           withZone("K3ABC", "040517", "33"),
       kExitClean,
       0,
       "All 3 contacts found in 1 log",
       {"misfiled exchange doubled",
        "Nothing is missing, garbled, misfiled, logged with another exchange or doubled."}},
      {"wrong",
       withZone("K1ABC", "040501", "15") + withZone("K2ABC", "040509", "14") +
           withZone("K3ABC", "040517", "3"),
       kExitFaults,
       2,
       "STN1 logs 2 exchanges not as typed",
       {"Another exchange (time typed, station typed at, callsign, exchange, log):",
        "K1ABC         typed 599 05, logged 599 15  ",
        "K3ABC         typed 599 33, logged 599 3  "}},
      {"no exchange fields at all",
       ExchangeRun::Record("K1ABC", "040501", "") + ExchangeRun::Record("K2ABC", "040509", "") +
           ExchangeRun::Record("K3ABC", "040517", ""),
       kExitFaults,
       0,
       "STN1 has no exchange to check",
       {"Exchange not checked:",
        "3 contacts typed with an exchange, but no record holds an exchange field",
        "could not be checked at STN1"}},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const ExchangeRun run(scratch, c.records);
    CheckObserver observer;
    const CheckOutcome outcome = RunCheck(run.request, observer);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.name << ": " << outcome.error;
    EXPECT_EQ(outcome.summaryLine, c.summary) << c.name;
    for (const std::string& part : c.inText) {
      // The whole report is printed on a failure, since the part alone would not show what was
      // written instead.
      EXPECT_NE(outcome.textReport.find(part), std::string::npos)
          << c.name << ": no '" << part << "' in\n"
          << outcome.textReport;
    }
    // The sentence that nothing is missing must appear exactly when the exit status is clean, so
    // it may not stand beside an unchecked exchange.
    EXPECT_EQ(outcome.textReport.find("Nothing is missing") == std::string::npos,
              c.exitStatus != kExitClean)
        << c.name;
    // A report that was not written reads as empty text, so the searches below fail with the
    // case's name instead of throwing.
    const std::string html = scratch.Read("report.html").value_or("");
    // The exchange column and wording appear in all three cases, even without a wrong exchange,
    // because the contacts were typed with one.
    EXPECT_NE(html.find("<th>exchange</th>"), std::string::npos) << c.name;
    EXPECT_NE(html.find("misfiled, logged with another exchange or doubled"), std::string::npos)
        << c.name;
    ASSERT_EQ(outcome.stations.size(), 1u);
    EXPECT_EQ(outcome.stations[0].exchange, c.wrong) << c.name;
    const std::string details = scratch.Read("details.csv").value_or("");
    // K1ABC's line must be in the details only in the case with wrong exchanges. It gives the
    // typed words before the logged ones, 599 05 and then 599 15.
    EXPECT_EQ(details.find(",exchange,2026-12-17T04:05:01.000Z,STN1,K1ABC,,599 05,599 15,\r\n") !=
                  std::string::npos,
              c.wrong > 0)
        << c.name << "\n"
        << details;
  }
}

}  // namespace
}  // namespace reconcile
