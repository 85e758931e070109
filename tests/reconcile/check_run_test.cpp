/*
 * Runs whole checks with RunCheck over small journals and logs written to a scratch folder, and
 * tries SummaryLine alone on hand-made counts. A CheckRequest names the files to read and the
 * report to write. While RunCheck works it tells a CheckObserver how many bytes are read and asks
 * it whether to stop; Recorder notes both. The CheckOutcome that comes back is then held against
 * the request, the files on disk and, in one test, the output of RunReconcile for the same input.
 */
#include "reconcile/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "reconcile/program.h"
#include "small_run.h"
#include "support/scratch_folder.h"

namespace reconcile {
namespace {

// Only missing and garbled contacts lower found: 1,000 typed with 2 missing and 1 garbled gives
// 997, however many are doubled or misfiled.
StationCounts Counts(const std::string& station, std::int64_t typed, std::int64_t missing,
                     std::int64_t garbled = 0, std::int64_t doubled = 0, std::int64_t misfiled = 0,
                     std::int64_t unread = 0, std::int64_t extra = 0) {
  StationCounts counts;
  counts.station = station;
  // With no station the file name is what the summary line has to fall back on, as the last case
  // of the table expects.
  counts.file = station.empty() ? "log.adi" : station + ".adi";
  counts.typed = typed;
  counts.found = typed - missing - garbled;
  counts.missing = missing;
  counts.garbled = garbled;
  counts.doubled = doubled;
  counts.misfiled = misfiled;
  counts.unread = unread;
  counts.extra = extra;
  return counts;
}

TEST(CheckRunTest, SummaryLineNamesTheWorstStationFirst) {
  struct Case {
    std::vector<StationCounts> stations;
    std::string line;
  };
  // Worst goes by the number of contacts, not by their share: 23 of 2,345 comes before 2 of 50 and
  // 1 of 10, though the last is the largest share. Stations without a fault are not named, and
  // extra records are no fault: STN2 has 4 of them and the line still says that all 12,000 + 345
  // contacts were found.
  const std::vector<Case> cases = {
      {{Counts("STN1", 12000, 0), Counts("STN2", 345, 0, 0, 0, 0, 0, 4)},
       "All 12,345 contacts found in 2 logs"},
      {{Counts("STN1", 1234567, 0)}, "All 1,234,567 contacts found in 1 log"},
      {{}, "All 0 contacts found in 0 logs"},
      {{Counts("STN1", 100, 0), Counts("STN3", 2345, 23)}, "STN3 misses 23 of 2,345"},
      {{Counts("STN1", 10, 1), Counts("STN3", 2345, 23), Counts("STN2", 50, 0, 2)},
       "STN3 misses 23 of 2,345; STN2 garbles 2 of 50; STN1 misses 1 of 10"},
      {{Counts("STN2", 1000, 2, 1, 1, 1, 1)},
       "STN2 misses 2 of 1,000, garbles 1, misfiles 1, doubles 1, has 1 unread record"},
      {{Counts("STN4", 10, 0, 0, 0, 0, 3)}, "STN4 has 3 unread records"},
      {{Counts("", 10, 0, 0, 5)}, "log.adi doubles 5 of 10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SummaryLine(c.stations), c.line);
  }
}

// Counts the bytes told and the questions asked; stops at the question numbered stopAt.
class Recorder : public CheckObserver {
 public:
  // Questions are numbered from 0, so the default of -1 matches none and the check runs to its
  // end.
  explicit Recorder(int stopAt = -1) : m_stopAt(stopAt) {}
  void BytesRead(std::int64_t done, std::int64_t total) override {
    // Equal values may follow each other, but progress may not fall. As lastDone starts at -1, a
    // first report of 0 bytes passes too.
    EXPECT_GE(done, lastDone);
    EXPECT_LE(done, total);
    lastDone = done;
    lastTotal = total;
  }
  // The number is compared before it is raised: stopAt 0 stops at the first question and leaves
  // asks at 1.
  bool StopWanted() override { return asks++ == m_stopAt; }

  std::int64_t lastDone = -1;
  std::int64_t lastTotal = -1;
  int asks = 0;

 private:
  int m_stopAt;
};

// Gives the total that progress should reach, which is the journals and logs of the request
// without the reports. The files must exist, as file_size throws otherwise.
std::int64_t SizeOfFiles(const CheckRequest& request) {
  std::int64_t size = 0;
  for (const std::string& journal : request.journals) {
    size += static_cast<std::int64_t>(std::filesystem::file_size(journal));
  }
  for (const LogArgument& log : request.logs) {
    size += static_cast<std::int64_t>(std::filesystem::file_size(log.path));
  }
  return size;
}

TEST(CheckRunTest, CountsEachLogAndSaysWhatTheCommandLineSays) {
  ScratchFolder scratch;
  // Three stations with 30 contacts each; the log of station 2 lacks 10 of them, as the counts
  // below show.
  const SmallRun run(scratch, 3, 30, {2});
  CheckRequest request = run.Request();
  request.htmlPath = scratch.PathOf("report.html");
  Recorder recorder;
  const CheckOutcome outcome = RunCheck(request, recorder);

  EXPECT_EQ(outcome.exitStatus, kExitFaults) << outcome.error;
  EXPECT_FALSE(outcome.cancelled);
  // Must hold before the loop, which indexes both the outcome and the request by the same
  // position.
  ASSERT_EQ(outcome.stations.size(), 3u);
  for (std::size_t index = 0; index < 3; ++index) {
    const StationCounts& counts = outcome.stations[index];
    EXPECT_EQ(counts.station, SmallRun::Name(static_cast<int>(index) + 1));
    EXPECT_EQ(counts.file, request.logs[index].path);
    EXPECT_EQ(counts.typed, 30);
    EXPECT_EQ(counts.missing, index == 1 ? 10 : 0) << counts.station;
    EXPECT_EQ(counts.found + counts.missing, 30) << counts.station;
  }
  EXPECT_EQ(outcome.summaryLine, "STN2 misses 10 of 30");
  EXPECT_EQ(outcome.htmlWritten, request.htmlPath);
  EXPECT_TRUE(outcome.unreadFiles.empty());
  EXPECT_EQ(recorder.lastTotal, SizeOfFiles(request));
  // The last call must report the full size, or a progress bar would end short of its end.
  EXPECT_EQ(recorder.lastDone, recorder.lastTotal);
  EXPECT_GE(recorder.asks, 1 + 3);  // before the journal and each log

  // The same files go through the command line, which must give the same exit status and text as
  // the direct call.
  std::vector<std::string> args = {"--own", "--journal", request.journals.front()};
  for (const LogArgument& log : request.logs) args.push_back(log.station + "=" + log.path);
  std::string out;
  std::string err;
  // The views point into args, so args has to stay unchanged until the call returns.
  EXPECT_EQ(RunReconcile(std::vector<std::string_view>(args.begin(), args.end()), out, err),
            outcome.exitStatus);
  EXPECT_EQ(out, outcome.textReport);
}

TEST(CheckRunTest, TheHtmlReportIsTitledWithWhatAReplayReplayed) {
  struct Case {
    std::string replay;  // the start line's replay fields
    std::string title;
  };
  const std::string plain = "Vorkaple run check";
  // Several replay fields are joined by a comma, and a file name's markup characters are escaped.
  // The speed is shown as written, 2 or 0.5, but left out when it is 1.
  for (const Case& c : {
           Case{"", plain},
           Case{";replay=cqww.log|48213|9f86;speed=2;from=2010-11-27 13:00",
                plain + ": replay of cqww.log at x2"},
           Case{";replay=a<b>.log|1|ab;replay=c&d.cbr|2|cd;speed=1;from=2010-11-27 13:00",
                plain + ": replay of a&lt;b&gt;.log, c&amp;d.cbr"},
           Case{";replay=cqww.log|48213|9f86;speed=0.5;from=2010-11-27 13:00;args=--speed 0.5",
                plain + ": replay of cqww.log at x0.5"},
           Case{";replay=cqww.log;speed=2", plain},  // unreadable: the report as without it
       }) {
    ScratchFolder scratch;
    const SmallRun run(scratch, 2, 10, {2});
    CheckRequest request = run.Request();
    request.htmlPath = scratch.PathOf("report.html");
    Recorder before;
    // This first check, with the journal still untouched, gives the text report that the second
    // one must repeat.
    const CheckOutcome withoutReplay = RunCheck(request, before);
    std::string journal = ReadFileBytes(request.journals.front()).value();
    const std::size_t seed = journal.find(";seed=7");
    ASSERT_NE(seed, std::string::npos);
    // The text ;seed=7 is 7 characters long, so the replay fields go in right behind it, inside
    // the start line.
    journal.insert(seed + 7, c.replay);
    scratch.Write("journal.csv", journal);

    Recorder recorder;
    const CheckOutcome outcome = RunCheck(request, recorder);
    EXPECT_EQ(outcome.exitStatus, kExitFaults) << outcome.error;
    // A replay changes the title of the HTML report, but not a word of the text report.
    EXPECT_EQ(outcome.textReport, withoutReplay.textReport) << c.replay;
    const std::string html = ReadFileBytes(request.htmlPath).value();
    EXPECT_NE(html.find("<title>" + c.title + "</title>"), std::string::npos) << c.replay;
    EXPECT_NE(html.find("<h1>" + c.title + "</h1>"), std::string::npos) << c.replay;
  }
}

TEST(CheckRunTest, AStopAtAnyQuestionEndsTheCheckWithoutReports) {
  ScratchFolder scratch;
  const SmallRun run(scratch, 2, 10);
  CheckRequest request = run.Request();
  request.htmlPath = scratch.PathOf("report.html");
  // A first run without a stop counts the questions, so that the loop can stop once at each of
  // them.
  Recorder counting;
  ASSERT_EQ(RunCheck(request, counting).exitStatus, kExitClean);
  // The full run has written its report; left in place, it would make the check for an absent file
  // fail below.
  std::filesystem::remove(request.htmlPath);
  for (int stopAt = 0; stopAt < counting.asks; ++stopAt) {
    Recorder stopping(stopAt);
    const CheckOutcome outcome = RunCheck(request, stopping);
    EXPECT_TRUE(outcome.cancelled) << stopAt;
    // No further question may follow the one answered with a stop.
    EXPECT_EQ(stopping.asks, stopAt + 1);
    // A cancelled check shares its exit status with unusable input; the cancelled flag tells them
    // apart.
    EXPECT_EQ(outcome.exitStatus, kExitUnusable);
    EXPECT_EQ(outcome.textReport, "");
    EXPECT_EQ(outcome.htmlWritten, "");
    EXPECT_FALSE(std::filesystem::exists(request.htmlPath)) << stopAt;
  }
}

TEST(CheckRunTest, AnUnreadableLogEndsTheCheckUnlessSkipped) {
  ScratchFolder scratch;
  const SmallRun run(scratch, 2, 10);
  CheckRequest request = run.Request();
  // The missing file goes between two good logs, so skipping it must also carry on to the log
  // after it.
  request.logs.insert(request.logs.begin() + 1, {"STN3", scratch.PathOf("none.adi")});
  CheckObserver observer;
  const CheckOutcome stopped = RunCheck(request, observer);
  EXPECT_EQ(stopped.exitStatus, kExitUnusable);
  EXPECT_TRUE(stopped.error.starts_with(scratch.PathOf("none.adi") + ": cannot read the file"))
      << stopped.error;
  // Without skipping, the fault is told in error, and unreadFiles stays empty.
  EXPECT_TRUE(stopped.unreadFiles.empty());

  request.skipUnreadableLogs = true;
  const CheckOutcome skipped = RunCheck(request, observer);
  // A skipped log does not count as a fault by itself: the exit status is clean and unreadFiles is
  // where it shows.
  EXPECT_EQ(skipped.exitStatus, kExitClean) << skipped.error;
  EXPECT_EQ(skipped.error, "");
  ASSERT_EQ(skipped.unreadFiles.size(), 1u);
  EXPECT_EQ(skipped.unreadFiles[0].path, scratch.PathOf("none.adi"));
  EXPECT_TRUE(skipped.unreadFiles[0].cause.starts_with("cannot read the file"))
      << skipped.unreadFiles[0].cause;
  ASSERT_EQ(skipped.stations.size(), 2u);
  // Only logs that were read get counts, so positions here differ from those in the request: STN2
  // is at 1, though the request has it at 2.
  EXPECT_EQ(skipped.stations[1].station, "STN2");
  EXPECT_EQ(skipped.summaryLine, "All 20 contacts found in 2 logs");
}

}  // namespace
}  // namespace reconcile
