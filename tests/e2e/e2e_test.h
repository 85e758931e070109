#pragma once

// The fixture every end-to-end test derives from: a test starts without Vorkaple's data folders,
// as on a machine where it never ran, and ends with Vorkaple closed by its close box (which must
// end it) and the stations ended. A test starts the programs it needs.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tools/driver/files.h"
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

}  // namespace e2e
