/*
 * Runs the whole reconcile command in process, from its arguments to its exit code, and checks the
 * text sent to out and err and the report files written to disk. A test writes CSV journals of
 * what was typed and ADIF logs of what was recorded into a scratch folder, then passes their paths
 * through Run to RunReconcile. SetUp provides one journal and three logs that many tests share;
 * the others add their own files beside them. Run empties and refills the same two strings, so
 * expectations about one run must come before the next call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconcile/command_line.h"
#include "reconcile/program.h"
#include "support/scratch_folder.h"

namespace reconcile {
namespace {

const char* const kJournal =
    "time,station,what,text\r\n"
    "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7\r\n"
    "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
    "2026-12-17T04:05:20.000Z,STN2,contact,W2XYZ\r\n"
    "2026-12-17T04:06:30.000Z,STN1,contact,DL1AA\r\n"
    "2026-12-17T04:07:00.000Z,,stop,\r\n";

// One ADIF record on the journal's date. The CALL length is computed from the text, but the time
// must be exactly six digits, hhmmss, because its length is written as 6. The record ends in the
// seven characters of <EOR> and the line end, and AContactLoggedOnAnotherBandIsMisfiledAndExitsOne
// counts back over these to add fields.
std::string Record(const char* call, const char* time) {
  return std::string("<CALL:") + std::to_string(std::string(call).size()) + ">" + call +
         "<QSO_DATE:8>20261217<TIME_ON:6>" + time + "<EOR>\r\n";
}

// The scratch folder and the two captured outputs belong to the fixture, and GoogleTest builds a
// new fixture for every test, so files and output do not carry over from one test to another.
class ProgramTest : public testing::Test {
 protected:
  // The logged times are whole seconds close to the typed ones: 04:05:06.789 against 040507,
  // 04:06:30.000 against 040631. Together stn1.adi and stn2.adi hold all three contacts. In
  // stn1-short.adi K1ABC has become K1ABD and DL1AA is absent, which gives one garbled and one
  // missing contact.
  void SetUp() override {
    scratch.Write("j.csv", kJournal);
    scratch.Write("stn1.adi", "<EOH>\r\n" + Record("K1ABC", "040507") + Record("DL1AA", "040631"));
    scratch.Write("stn2.adi", "<EOH>\r\n" + Record("W2XYZ", "040521"));
    scratch.Write("stn1-short.adi", "<EOH>\r\n" + Record("K1ABD", "040507"));
  }
  // Clearing first keeps a search from matching text left by an earlier run in the same test. The
  // arguments are taken by value so that the strings outlive the call.
  int Run(std::vector<std::string> args) {
    m_out.clear();
    m_err.clear();
    // The views point into args and own nothing, so args must not be changed or destroyed until
    // RunReconcile returns.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return RunReconcile(views, m_out, m_err);
  }

  ScratchFolder scratch;
  std::string m_out;
  std::string m_err;
};

TEST_F(ProgramTest, OwnLogsThatHoldEverythingExitZero) {
  // With --own a log answers only for what its own station typed: stn1.adi lacks W2XYZ and
  // stn2.adi lacks the other two, yet the result is clean.
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("j.csv"),
                 "STN1=" + scratch.PathOf("stn1.adi"), "STN2=" + scratch.PathOf("stn2.adi")}),
            kExitClean)
      << m_out << m_err;
  EXPECT_NE(m_out.find("Nothing is missing, garbled, misfiled or doubled."), std::string::npos)
      << m_out;
  EXPECT_EQ(m_err, "");
}

TEST_F(ProgramTest, FaultsAreListedAndExitOne) {
  EXPECT_EQ(Run({"--own", "--tolerance=30", "--html", scratch.PathOf("r.html"), "--journal",
                 scratch.PathOf("j.csv"), "STN1=" + scratch.PathOf("stn1-short.adi")}),
            kExitFaults)
      << m_err;
  // DL1AA was typed at STN1 and stn1-short.adi holds nothing like it, so it is listed as missing
  // with its typed time and station.
  EXPECT_NE(m_out.find("2026-12-17T04:06:30.000Z  STN1     DL1AA"), std::string::npos) << m_out;
  // The garbled list puts the typed callsign first and the logged one after it; the two differ in
  // the last letter only.
  EXPECT_NE(m_out.find("K1ABC         K1ABD"), std::string::npos) << m_out;
  const std::string html = scratch.Read("r.html").value_or("");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("K1ABD"), std::string::npos);
  // The page must stand by itself: no script, and no web address anywhere in it. An SVG namespace
  // attribute would already break the second check, and SVG placed inline in HTML does not need
  // one.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);

  // Under --all each log must hold all three.
  EXPECT_EQ(Run({"--journal", scratch.PathOf("j.csv"), scratch.PathOf("stn2.adi")}), kExitFaults);
  // Three contacts expected, one found (W2XYZ), two missing (K1ABC and DL1AA). The spaces are part
  // of the match, so a change of column widths breaks this line and the other table rows searched
  // for below.
  EXPECT_NE(m_out.find("stn2.adi                3       1       2"), std::string::npos) << m_out;
}

// Two synced stations as stationsim logs them: each contact at both, with the band and mode of
// the station that entered it, but for one that landed on the receiving station's band.
TEST_F(ProgramTest, AContactLoggedOnAnotherBandIsMisfiledAndExitsOne) {
  // STN1 moves from band 20 to 15 at 04:05:10, between its two contacts, so K1ABC belongs on 20m
  // and DL1AA on 15m. W2XYZ was typed at STN2 and belongs on 40m in both logs. The text of the
  // start line is quoted because its mix holds a comma.
  scratch.Write("mix.csv",
                "time,station,what,text\r\n"
                "2026-12-17T04:05:00.000Z,,start,\"monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7;"
                "mix=contact:90,band:10\"\r\n"
                "2026-12-17T04:05:00.001Z,STN1,band,20\r\n"
                "2026-12-17T04:05:00.002Z,STN1,mode,CW\r\n"
                "2026-12-17T04:05:00.003Z,STN2,band,40\r\n"
                "2026-12-17T04:05:00.004Z,STN2,mode,CW\r\n"
                "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n"
                "2026-12-17T04:05:10.000Z,STN1,band,15\r\n"
                "2026-12-17T04:05:20.000Z,STN2,contact,W2XYZ\r\n"
                "2026-12-17T04:05:30.000Z,STN1,contact,DL1AA\r\n"
                "2026-12-17T04:07:00.000Z,,stop,\r\n");
  // The band's length is computed as in Record: 20m gives <BAND:3>20m. The mode is CW throughout.
  const auto on = [](const char* band) {
    return std::string("<BAND:") + std::to_string(std::string(band).size()) + ">" + band +
           "<MODE:2>CW";
  };
  // A Record with more fields placed just before its end tag, since fields after <EOR> would
  // belong to the next record.
  const auto record = [](const char* call, const char* time, const std::string& fields) {
    std::string text = Record(call, time);
    // Seven is the length of <EOR> plus the carriage return and line feed that close a Record; a
    // different ending there needs a different number here.
    return text.insert(text.size() - 7, fields);
  };
  scratch.Write("s1.adi", "<EOH>\r\n" + record("K1ABC", "040507", on("20m")) +
                              record("W2XYZ", "040520", on("40m")) +
                              record("DL1AA", "040530", on("15m")));
  // The same as s1.adi except that DL1AA stands on 40m, the band of STN2, instead of the 15m on
  // which STN1 typed it.
  scratch.Write("s2.adi", "<EOH>\r\n" + record("K1ABC", "040507", on("20m")) +
                              record("W2XYZ", "040520", on("40m")) +
                              record("DL1AA", "040530", on("40m")));
  EXPECT_EQ(Run({"--journal", scratch.PathOf("mix.csv"), "STN1=" + scratch.PathOf("s1.adi"),
                 "STN2=" + scratch.PathOf("s2.adi"), "--html", scratch.PathOf("m.html")}),
            kExitFaults)
      << m_err;
  EXPECT_NE(m_out.find("STN1          3       3       0       0        0       0       0       0"),
            std::string::npos)
      << m_out;
  // A misfiled contact still counts as found: three expected, three found, none missing or
  // garbled, and one in the misfiled column.
  EXPECT_NE(m_out.find("STN2          3       3       0       0        1       0       0       0"),
            std::string::npos)
      << m_out;
  // Time and station are those of the typing, not of the log at fault: STN1 typed it on 15m, and
  // the log of STN2 has it on 40m.
  EXPECT_NE(m_out.find("2026-12-17T04:05:30.000Z  STN1     DL1AA         15m CW        40m CW  "),
            std::string::npos)
      << m_out;
  const std::string html = scratch.Read("m.html").value_or("");
  EXPECT_NE(html.find("<th>misfiled</th>"), std::string::npos);
  EXPECT_NE(
      html.find("<h2>Misfiled</h2>\n<ul>\n<li>2026-12-17T04:05:30.000Z STN1 <b>DL1AA</b> typed "
                "on 15m CW, logged on <b>40m CW</b> in "),
      std::string::npos)
      << html;

  // Checked against their own station's contacts only, the logs hold nothing misfiled.
  scratch.Write("s2-own.adi", "<EOH>\r\n" + record("W2XYZ", "040520", on("40m")));
  // DL1AA was typed at STN1, so with --own the log of STN2 need not hold it, and W2XYZ is on its
  // right band.
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("mix.csv"),
                 "STN2=" + scratch.PathOf("s2-own.adi")}),
            kExitClean)
      << m_out << m_err;
}

// Every case must end with kExitUnusable, a message that directly follows the program's name on
// err, and nothing at all on out.
TEST_F(ProgramTest, UnusableInputAndUsageErrorsExitTwo) {
  scratch.Write("bad.adi", "<EOH>" + Record("K1ABC", "040507") + "<CALL:9>K1");
  scratch.Write("bad.csv", std::string(kJournal) + "2026-12-17T04:08,STN1,contact,X\r\n");
  const std::string journal = scratch.PathOf("j.csv");
  // Arguments paired with the beginning of the message expected. Paths are part of the messages,
  // so the list is built at run time. A --details file that cannot be written belongs here, as it
  // leaves out empty; an unwritable --html file does not, and is tested below with its report
  // still printed.
  std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--journal", journal, scratch.PathOf("bad.adi")},
       scratch.PathOf("bad.adi") + ":2: the file ends inside a record"},
      {{"--journal", scratch.PathOf("bad.csv"), scratch.PathOf("stn1.adi")},
       scratch.PathOf("bad.csv") + ":7: the time"},
      {{"--journal", scratch.PathOf("none.csv"), scratch.PathOf("stn1.adi")},
       scratch.PathOf("none.csv") + ": cannot read"},
      {{"--journal", journal, "STN1=" + scratch.PathOf("none.adi")},
       scratch.PathOf("none.adi") + ": cannot read"},
      {{"--own", "--journal", journal, scratch.PathOf("stn1.adi")},
       "with --own every log must name its station"},
      {{scratch.PathOf("stn1.adi")}, "no journal"},
      {{"--journal", journal}, "no log to check"},
      {{"--tolerance", "-1", "--journal", journal, scratch.PathOf("stn1.adi")},
       "--tolerance takes"},
      {{"--tolerance", "1.5", "--journal", journal, scratch.PathOf("stn1.adi")},
       "--tolerance takes"},
      {{"--bogus", "--journal", journal, scratch.PathOf("stn1.adi")}, "unknown option '--bogus'"},
      {{"--list", "-1", "--journal", journal, scratch.PathOf("stn1.adi")},
       "--list takes a whole number of contacts from 0 to 1000000000, not '-1'"},
      {{"--list=1e3", "--journal", journal, scratch.PathOf("stn1.adi")}, "--list takes"},
      {{"--journal", journal, scratch.PathOf("stn1.adi"), "--list"}, "--list needs a value"},
      {{"--details=", "--journal", journal, scratch.PathOf("stn1.adi")},
       "--details needs a file name"},
      {{"--details", scratch.Path().string(), "--journal", journal, scratch.PathOf("stn1.adi")},
       "cannot write '" + scratch.Path().string() + "'"},
      {{"--journal"}, "--journal needs a value"},
      {{"--journal", scratch.Path().string(), scratch.PathOf("stn1.adi")},
       scratch.Path().string() + ": a folder"},
      {{"--journal", journal, scratch.Path().string()}, scratch.Path().string() + ": a folder"},
      // A typo in a station's name would otherwise check the log against nothing.
      {{"--own", "--journal", journal, "STN9=" + scratch.PathOf("stn1.adi")},
       scratch.PathOf("stn1.adi") +
           ": the station STN9 typed nothing in the journals given; the stations "
           "that did are STN1, STN2"},
  };
#ifndef _WIN32
  // The device delivers zero bytes without end, so it has to be refused for its type before
  // anything tries to read it to the end. Windows has no such path.
  cases.push_back({{"--journal", journal, "/dev/zero"}, "/dev/zero: not a regular file"});
#endif
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(Run(args), kExitUnusable) << message;
    EXPECT_NE(m_err.find("vorkaple-reconcile: " + message), std::string::npos) << m_err;
    EXPECT_EQ(m_out, "");
  }
}

// The whole of what goes to err, and whether the report still goes to out.
TEST_F(ProgramTest, WhatFollowsAnErrorAndAFileThatIsNoLog) {
  const std::string journal = scratch.PathOf("j.csv");
  // The folder none is not created, so a file inside it cannot be opened for writing.
  const std::string unwritable = scratch.PathOf("none") + "/r.html";
  scratch.Write("words.txt", "not a log at all\r\n");
  // Errors in usage and errors in writing differ in what follows them: the first ends with the
  // usage text and prints no report, the second ends with its own line and leaves the report on
  // out. The system's reason for a failed write varies, so only the beginning and the end of err
  // are compared.
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string err;  // how it begins
    std::string errEnd;
    bool report;
  };
  const std::vector<Case> cases = {
      {{"--own", "--journal", journal, scratch.PathOf("stn1.adi")},
       kExitUnusable,
       "vorkaple-reconcile: with --own every log must name its station: give STATION=" +
           scratch.PathOf("stn1.adi") + "\n\n" + UsageText(),
       UsageText(),
       false},
      {{"--html", unwritable, "--journal", journal, "STN1=" + scratch.PathOf("stn1.adi")},
       kExitUnusable,
       "vorkaple-reconcile: cannot write '" + unwritable + "': ",
       "\n",
       true},
      // Taken as a log that holds nothing.
      {{"--journal", journal, scratch.PathOf("words.txt")}, kExitFaults, "", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.exit) << c.err;
    EXPECT_TRUE(m_err.starts_with(c.err)) << m_err;
    EXPECT_TRUE(m_err.ends_with(c.errEnd)) << m_err;
    // These words stand for the report as a whole: their presence in out must agree with the case.
    EXPECT_EQ(m_out.find(" checked against ") != std::string::npos, c.report) << m_out;
  }
}

TEST_F(ProgramTest, IncompleteRecordsAreSkippedListedAndExitOne) {
  std::string blanks;
  for (int n = 0; n < 23; ++n) blanks += "<call:0><eor>\r\n";
  scratch.Write("blanks.adi",
                "<EOH>\r\n" + blanks + Record("K1ABC", "040507") + Record("DL1AA", "040631"));
  EXPECT_EQ(
      Run({"--own", "--journal", scratch.PathOf("j.csv"), "STN1=" + scratch.PathOf("blanks.adi")}),
      kExitFaults)
      << m_err;
  // The log is checked; its 23 unread records are counted and the first 20 listed.
  EXPECT_NE(m_out.find("      2       2       0       0        0       0       0      23\n"),
            std::string::npos)
      << m_out;
  EXPECT_NE(m_out.find("Unread records, not checked:\n  " + scratch.PathOf("blanks.adi") +
                       "\n    line 2: a record without a CALL\n"),
            std::string::npos)
      << m_out;
  EXPECT_NE(m_out.find("    line 21: a record without a CALL\n    and 3 more\n"),
            std::string::npos);
  // Unread records might hold anything, so the report must not claim that all is well even though
  // no contact is missing.
  EXPECT_EQ(m_out.find("Nothing is missing"), std::string::npos);
}

TEST_F(ProgramTest, TheSameJournalTwiceIsReadOnce) {
  scratch.Write("copy.csv", kJournal);
  // Counted twice, the journal would ask for six contacts where the logs hold three.
  EXPECT_EQ(
      Run({"--own", "--journal", scratch.PathOf("j.csv"), "--journal", scratch.PathOf("copy.csv"),
           "STN1=" + scratch.PathOf("stn1.adi"), "STN2=" + scratch.PathOf("stn2.adi")}),
      kExitClean)
      << m_out << m_err;
  // The journals are counted as given, two, while the contacts are counted once, three.
  EXPECT_NE(m_out.find("against 3 typed contacts from 2 journals"), std::string::npos) << m_out;
  EXPECT_NE(
      m_out.find("Notes:\n  " + scratch.PathOf("copy.csv") + " is the journal of the same run as " +
                 scratch.PathOf("j.csv") + " (the same start line); read once\n"),
      std::string::npos)
      << m_out;
}

TEST_F(ProgramTest, AJournalIsAnothersOnlyWhenItIsItsBeginning) {
  const std::string journal(kJournal);
  // The header with its line end is 24 characters long, so a search from 30 starts inside the
  // start line and finds that line's end. Adding 2 keeps the line end, which leaves a file of two
  // whole lines.
  const std::string startOnly = journal.substr(0, journal.find("\r\n", 30) + 2);
  // A copy made before anything was typed, given first: the run's journal is read, not the copy.
  scratch.Write("typed-nothing.csv", startOnly);
  // The faults of stn1-short.adi can only be found against contacts from j.csv, so this exit code
  // shows that the fuller journal was the one read, although it came second.
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("typed-nothing.csv"), "--journal",
                 scratch.PathOf("j.csv"), "STN1=" + scratch.PathOf("stn1-short.adi")}),
            kExitFaults)
      << m_out << m_err;
  EXPECT_EQ(m_out.find("Nothing is missing"), std::string::npos) << m_out;
  // The note names the shorter copy as the one left out, whatever the order of the arguments.
  EXPECT_NE(m_out.find(scratch.PathOf("typed-nothing.csv") + " is the journal of the same run as " +
                       scratch.PathOf("j.csv")),
            std::string::npos)
      << m_out;
  // The same start line but other contacts: both are read.
  scratch.Write("other.csv", startOnly + "2026-12-17T04:06:00.000Z,STN1,contact,W1AW\r\n");
  // After the shared start line one journal goes on with K1ABC and the other with W1AW, so neither
  // is the beginning of the other. W1AW is not in stn1.adi, hence the fault.
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("j.csv"), "--journal",
                 scratch.PathOf("other.csv"), "STN1=" + scratch.PathOf("stn1.adi")}),
            kExitFaults)
      << m_out << m_err;
  // Three contacts from j.csv and one from other.csv.
  EXPECT_NE(m_out.find("against 4 typed contacts from 2 journals"), std::string::npos) << m_out;
  EXPECT_EQ(m_out.find("the same run"), std::string::npos) << m_out;
}

TEST_F(ProgramTest, JournalsWhoseStartLinesDifferOnlyInQuotingAreTwoRuns) {
  const std::string header = "time,station,what,text\r\n";
  // Here the station is "S,start" and the text is X; in b.csv the station is S and the text is
  // "start,X". Joined by bare commas, both start lines would read S,start,start,X, so a comparison
  // that drops the quotes would take two runs for one.
  scratch.Write("a.csv", header + "2026-12-17T04:05:00.000Z,\"S,start\",start,X\r\n" +
                             "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n");
  scratch.Write("b.csv", header + "2026-12-17T04:05:00.000Z,S,start,\"start,X\"\r\n" +
                             "2026-12-17T04:06:30.000Z,STN1,contact,DL1AA\r\n");
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("a.csv"), "--journal",
                 scratch.PathOf("b.csv"), "STN1=" + scratch.PathOf("stn1.adi")}),
            kExitClean)
      << m_out << m_err;
  // One contact from each journal; both are in stn1.adi, so the run is clean only with both
  // accounted for.
  EXPECT_NE(m_out.find("against 2 typed contacts from 2 journals"), std::string::npos) << m_out;
}

TEST_F(ProgramTest, ContactsNeverDeliveredAreCountedApartFromMissingOnes) {
  // N3QQ was typed at STN1 but only N3 arrived, and no log holds it. Of the two refusals at STN2,
  // one is about a mode and not a contact.
  scratch.Write("undelivered.csv",
                std::string(kJournal) +
                    "2026-12-17T04:07:10.000Z,STN1,undelivered,N3QQ;delivered=N3\r\n"
                    "2026-12-17T04:07:20.000Z,STN2,refused,the logger is not responding\r\n"
                    "2026-12-17T04:07:30.000Z,STN2,refused,mode CW: the logger is not responding"
                    "\r\n");
  EXPECT_EQ(Run({"--own", "--html", scratch.PathOf("r.html"), "--journal",
                 scratch.PathOf("undelivered.csv"), "STN1=" + scratch.PathOf("stn1.adi"),
                 "STN2=" + scratch.PathOf("stn2.adi")}),
            kExitClean)
      << m_out << m_err;
  // N3QQ is absent from the log of STN1 and still not a fault, because the journal itself says it
  // was not delivered.
  EXPECT_NE(m_out.find("Nothing is missing, garbled, misfiled or doubled."), std::string::npos)
      << m_out;
  EXPECT_NE(m_out.find("Never delivered, so not missing"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("  STN1     undelivered 1  refused 0\n"), std::string::npos) << m_out;
  // One, not two: the refusal that begins with "mode CW:" is left out of the count.
  EXPECT_NE(m_out.find("  STN2     undelivered 0  refused 1 (the logger is not responding)\n"),
            std::string::npos)
      << m_out;
  // The typed callsign, then the part of it that was delivered.
  EXPECT_NE(m_out.find("2026-12-17T04:07:10.000Z  STN1     N3QQ          N3\n"), std::string::npos)
      << m_out;
  const std::string html = scratch.Read("r.html").value_or("");
  EXPECT_NE(html.find("<h2>Never delivered</h2>"), std::string::npos);
  EXPECT_NE(html.find("<td>STN2</td><td>0</td><td class=\"bad\">1</td>"), std::string::npos)
      << html;

  // A journal with nothing undelivered says nothing of it.
  EXPECT_EQ(Run({"--own", "--journal", scratch.PathOf("j.csv"),
                 "STN1=" + scratch.PathOf("stn1.adi"), "STN2=" + scratch.PathOf("stn2.adi")}),
            kExitClean);
  EXPECT_EQ(m_out.find("Never delivered"), std::string::npos) << m_out;
}

// A log missing five contacts and garbling three: --list cuts the reports' lists, never their
// counts, and --details holds every one.
TEST_F(ProgramTest, ListsStopAtTheLimitWhileCountsAndDetailsStayWhole) {
  // The log gets no record for these five. The garbled ones below are pairs of typed and logged
  // callsigns that differ in the last letter.
  const char* const missing[] = {"K1AA", "K1BB", "K1CC", "K1DD", "K1EE"};
  const char* const garbled[][2] = {{"W2AAA", "W2AAZ"}, {"W2BBB", "W2BBZ"}, {"W2CCC", "W2CCZ"}};
  std::string journal = "time,station,what,text\r\n";
  std::string log = "<EOH>\r\n";
  // Gives every contact its own minute: 0 to 4 for the missing, 5 to 7 for the garbled. It is
  // written after a fixed 0, so there is room for ten contacts at most.
  int minute = 0;
  for (const char* call : missing) {
    journal +=
        "2026-12-17T04:0" + std::to_string(minute++) + ":00.000Z,STN1,contact," + call + "\r\n";
  }
  for (const auto& [call, logged] : garbled) {
    journal +=
        "2026-12-17T04:0" + std::to_string(minute) + ":00.000Z,STN1,contact," + call + "\r\n";
    // The minute moves on only here, after the journal line has used it, so that both sides share
    // it: typed at 04:05:00, logged at 04:05:01.
    log += Record(logged, ("040" + std::to_string(minute++) + "01").c_str());
  }
  scratch.Write("five.csv", journal);
  scratch.Write("log.adi", log);
  const std::string label = scratch.PathOf("log.adi");
  // Counts how many of the callsigns occur in the text at least once, not how often they occur.
  const auto listed = [](const std::string& text, const auto& calls) {
    int shown = 0;
    for (const auto& call : calls) shown += text.find(call) != std::string::npos ? 1 : 0;
    return shown;
  };
  const auto more = [&label](int count) {
    return "and " + std::to_string(count) + " more in " + label + ", not listed";
  };
  struct Case {
    std::vector<std::string> list;
    int missingShown;
    int garbledShown;
  };
  // The limit holds for each list by itself: --list 3 shows three missing and also all three
  // garbled. Without the option all eight appear, and 0 lists none. Both ways of writing the value
  // are covered.
  for (const Case& limit : std::vector<Case>{
           {{}, 5, 3}, {{"--list", "3"}, 3, 3}, {{"--list=2"}, 2, 2}, {{"--list", "0"}, 0, 0}}) {
    std::vector<std::string> args = limit.list;
    args.insert(args.end(),
                {"--html", scratch.PathOf("r.html"), "--details", scratch.PathOf("d.csv"),
                 "--journal", scratch.PathOf("five.csv"), label});
    const std::string what = limit.list.empty() ? "no --list" : limit.list.back();
    ASSERT_EQ(Run(args), kExitFaults) << what << m_err;
    // Eight typed, none found, five missing, three garbled, whatever the limit.
    EXPECT_NE(m_out.find("      8       0       5       3        0       0       0       0\n"),
              std::string::npos)
        << what << m_out;
    const std::string html = scratch.Read("r.html").value_or("");
    EXPECT_NE(html.find("<td class=\"bad\">5</td><td class=\"bad\">3</td>"), std::string::npos)
        << what << html;
    for (const std::string& report : {m_out, html}) {
      EXPECT_EQ(listed(report, missing), limit.missingShown) << what << report;
      std::vector<std::string> loggedCalls;
      for (const auto& pair : garbled) loggedCalls.push_back(pair[1]);
      EXPECT_EQ(listed(report, loggedCalls), limit.garbledShown) << what << report;
      // What was cut must be stated per list: with --list=2 that is 3 more missing and 1 more
      // garbled. A list shown whole has no such line to look for.
      for (const int unlisted : {5 - limit.missingShown, 3 - limit.garbledShown}) {
        if (unlisted > 0) {
          EXPECT_NE(report.find(more(unlisted)), std::string::npos) << what;
        }
      }
      if (limit.missingShown == 5) {
        EXPECT_EQ(report.find("more in"), std::string::npos) << what;
      }
    }
    // The same eight rows at every limit, missing before garbled. The station is empty because the
    // log was given without a name, and the band columns are empty because this journal records no
    // band.
    EXPECT_EQ(
        scratch.Read("d.csv"),
        "log,station,kind,time,typed at,callsign,as logged,typed on,logged on,time logged\r\n" +
            label + ",,missing,2026-12-17T04:00:00.000Z,STN1,K1AA,,,,\r\n" + label +
            ",,missing,2026-12-17T04:01:00.000Z,STN1,K1BB,,,,\r\n" + label +
            ",,missing,2026-12-17T04:02:00.000Z,STN1,K1CC,,,,\r\n" + label +
            ",,missing,2026-12-17T04:03:00.000Z,STN1,K1DD,,,,\r\n" + label +
            ",,missing,2026-12-17T04:04:00.000Z,STN1,K1EE,,,,\r\n" + label +
            ",,garbled,2026-12-17T04:05:00.000Z,STN1,W2AAA,W2AAZ,,,\r\n" + label +
            ",,garbled,2026-12-17T04:06:00.000Z,STN1,W2BBB,W2BBZ,,,\r\n" + label +
            ",,garbled,2026-12-17T04:07:00.000Z,STN1,W2CCC,W2CCZ,,,\r\n")
        << what;
  }
}

TEST_F(ProgramTest, StationNamesAndPaths) {
  // A path with "=" stays a path when what comes before holds a separator.
  scratch.Write("a=b.adi", "<EOH>\r\n" + Record("W2XYZ", "040521"));
  // The first = ends the station's name, so the second one stays in the file name.
  EXPECT_EQ(
      Run({"--own", "--journal", scratch.PathOf("j.csv"), "STN2=" + scratch.PathOf("a=b.adi")}),
      kExitClean)
      << m_err;
  // The text before = is now a path up to a, not a station. Without --own the log must hold all
  // three contacts and it has only W2XYZ, hence the faults.
  EXPECT_EQ(Run({"--journal", scratch.PathOf("j.csv"), "--", scratch.PathOf("a=b.adi")}),
            kExitFaults)
      << m_err;
  // Help needs neither a journal nor a log, and goes to out as a success.
  EXPECT_EQ(Run({"--help"}), kExitClean);
  EXPECT_NE(m_out.find("Usage: vorkaple-reconcile"), std::string::npos);
}

}  // namespace
}  // namespace reconcile
