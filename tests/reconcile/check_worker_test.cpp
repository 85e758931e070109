/*
 * Drives checks through CheckWorker, which runs them while the test goes on. The order of calls is
 * Start, then polling Finished and Progress, then Take for the outcome; after that the worker can
 * be started again. Cancel, or destroying the worker, ends a check early.
 */
#include "reconcile/check_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "small_run.h"
#include "support/scratch_folder.h"

namespace reconcile {
namespace {

// Call it only after Start: it polls with no time limit, so a check that never finishes hangs the
// test.
CheckOutcome WaitFor(CheckWorker& worker) {
  while (!worker.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A finished check no longer counts as running, even before its outcome is taken.
  EXPECT_FALSE(worker.Running());
  return worker.Take();
}

TEST(CheckWorkerTest, ProgressReachesOneWithTheOutcome) {
  ScratchFolder scratch;
  const SmallRun run(scratch, 3, 20, {3});
  CheckWorker worker;
  EXPECT_FALSE(worker.Running());
  worker.Start(run.Request());
  double last = 0;
  while (!worker.Finished()) {
    const double progress = worker.Progress();
    EXPECT_GE(progress, last);
    EXPECT_LE(progress, 1.0);
    last = progress;
    std::this_thread::yield();
  }
  // Read before Take, while the outcome still waits in the worker.
  EXPECT_EQ(worker.Progress(), 1.0);
  const CheckOutcome outcome = WaitFor(worker);
  EXPECT_EQ(outcome.exitStatus, kExitFaults) << outcome.error;
  EXPECT_EQ(outcome.stations.size(), 3u);
  EXPECT_EQ(outcome.summaryLine, "STN3 misses 6 of 20");

  // Started again, with the same worker.
  worker.Start(run.Request());
  EXPECT_EQ(WaitFor(worker).stations.size(), 3u);
}

TEST(CheckWorkerTest, CancelStopsTheCheck) {
  ScratchFolder scratch;
  // The test relies on Cancel arriving before 20 logs of 200 contacts are checked; a check already
  // complete would not be cancelled.
  const SmallRun run(scratch, 20, 200);
  CheckRequest request = run.Request();
  request.htmlPath = scratch.PathOf("report.html");
  CheckWorker worker;
  worker.Start(request);
  worker.Cancel();
  const CheckOutcome outcome = WaitFor(worker);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_TRUE(outcome.stations.empty());
  EXPECT_FALSE(std::filesystem::exists(request.htmlPath));

  // Gone while it checks: the destructor cancels and waits.
  auto running = std::make_unique<CheckWorker>();
  running->Start(request);
  running.reset();
  // The destructor has waited, so no check is left that could write the report after this line.
  EXPECT_FALSE(std::filesystem::exists(request.htmlPath));
}

TEST(CheckWorkerTest, ABadLogIsNamedAndTheOthersChecked) {
  struct Case {
    const char* name;
    std::string cause;  // how the cause begins
  };
  const std::vector<Case> cases = {
      {"a folder", "a folder, not a file"},
      {"not ADIF", "not an ADIF log"},
      {"cut off", "line 3: the file ends inside a record"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const SmallRun run(scratch, 3, 10);
    CheckRequest request = run.Request();
    const std::string bad = request.logs[1].path;
    // The path must be free, since create_directory cannot replace a file.
    std::filesystem::remove(bad);
    // Compared as a std::string, because two const char pointers would compare addresses.
    if (std::string(c.name) == "a folder") {
      std::filesystem::create_directory(bad);
    } else if (std::string(c.name) == "not ADIF") {
      scratch.Write("STN2.adi", "time,station,what,text\r\n");
    } else {
      scratch.Write("STN2.adi",
                    "<EOH>\r\n<CALL:5>K2AAC <QSO_DATE:8>20261217 <TIME_ON:6>040501 <EOR>\r\n"
                    "<CALL:5>K2BA");
    }
    request.skipUnreadableLogs = true;
    CheckWorker worker;
    worker.Start(request);
    const CheckOutcome outcome = WaitFor(worker);
    EXPECT_EQ(outcome.exitStatus, kExitClean) << c.name << ": " << outcome.error;
    ASSERT_EQ(outcome.unreadFiles.size(), 1u) << c.name;
    EXPECT_EQ(outcome.unreadFiles[0].path, bad) << c.name;
    EXPECT_TRUE(outcome.unreadFiles[0].cause.starts_with(c.cause))
        << c.name << ": " << outcome.unreadFiles[0].cause;
    ASSERT_EQ(outcome.stations.size(), 2u) << c.name;
    EXPECT_EQ(outcome.stations[0].station, "STN1");
    EXPECT_EQ(outcome.stations[1].station, "STN3");
    EXPECT_EQ(outcome.summaryLine, "All 20 contacts found in 2 logs") << c.name;
  }
}

}  // namespace
}  // namespace reconcile
