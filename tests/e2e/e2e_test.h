#pragma once

// The fixture every end-to-end test derives from: a test starts without Vorkaple's data folders,
// as on a machine where it never ran, and ends with Vorkaple closed by its close box (which must
// end it) and the stations ended. A test starts the programs it needs.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "tools/driver/files.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"

namespace e2e {

class E2eTest : public testing::Test {
 protected:
  // recordPath: where the stations write their record, a fresh temporary file when empty.
  explicit E2eTest(std::string recordPath = "") : network(STATIONSIM_EXE, std::move(recordPath)) {}

  void SetUp() override { driver::DataFolders::Remove(); }

  void TearDown() override {
    EXPECT_TRUE(vorkaple.CloseIfRunning());
    network.Stop();
  }

  driver::Stations network;
  driver::Vorkaple vorkaple{VORKAPLE_EXE};
};

// vorkaple-reconcile --all over a run's journal and the ADIF logs stations STN1 to STN<stations>
// wrote into folder; the report is printed for the record of the run.
inline std::optional<driver::ConsoleRun> ReconcileStationLogs(const std::string& program,
                                                              const std::string& journal,
                                                              const std::string& folder,
                                                              int stations) {
  std::string arguments = "--all --journal " + driver::QuotedWindowsPath(journal);
  for (int number = 1; number <= stations; ++number) {
    const std::string name = "STN" + std::to_string(number);
    arguments += " " + name + "=" + driver::QuotedWindowsPath(folder + "/" + name + ".adi");
  }
  auto run = driver::RunConsoleProgram(program, arguments);
  std::cout << (run ? run->output : "vorkaple-reconcile did not run\n");
  return run;
}

}  // namespace e2e
