/*
 * Checks the order in which RunPower asks the system for favours and gives them back. Begin asks
 * for the full opt-out, tries speed alone if that is refused, and asks for the fine timer in
 * either case. End undoes only what was granted, so a refused request has no matching "restore" or
 * "end-fine".
 */
#include "ui/run_power.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Grants what it is told to and records every call.
class RecordingPowerSystem : public PowerSystem {
 public:
  // The call is recorded before the answer, so refused requests show up in the list as well.
  bool OptOutOfThrottling(bool withTimerResolution) override {
    calls.push_back(withTimerResolution ? "opt-out" : "opt-out-speed");
    return withTimerResolution ? grantsFull : grantsSpeed;
  }
  void RestoreThrottling() override { calls.push_back("restore"); }
  bool BeginFineTimer() override {
    calls.push_back("fine");
    return grantsFineTimer;
  }
  void EndFineTimer() override { calls.push_back("end-fine"); }

  bool grantsFull = true;
  bool grantsSpeed = true;
  bool grantsFineTimer = true;
  std::vector<std::string> calls;
};

struct PowerCase {
  const char* name;
  bool grantsFull;
  bool grantsSpeed;
  bool grantsFineTimer;
  std::vector<std::string> expectedCalls;  // at Start, then at Stop
};

class RunPowerTest : public testing::TestWithParam<PowerCase> {};

TEST_P(RunPowerTest, StartToStop) {
  const PowerCase& c = GetParam();
  RecordingPowerSystem system;
  system.grantsFull = c.grantsFull;
  system.grantsSpeed = c.grantsSpeed;
  system.grantsFineTimer = c.grantsFineTimer;
  RunPower power(system);
  power.Begin();
  // The second Begin and the second End must do nothing, since the expected calls list each
  // request and each undo once.
  power.Begin();
  power.End();
  power.End();
  EXPECT_EQ(system.calls, c.expectedCalls);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Grants, RunPowerTest,
    testing::Values(
//            name                full   speed  fine      calls
    PowerCase{"AllGranted",       true,  true,  true,  {"opt-out", "fine", "restore", "end-fine"}},
    PowerCase{"SpeedAlone",       false, true,  true,  {"opt-out", "opt-out-speed", "fine", "restore", "end-fine"}},
    PowerCase{"NoOptOut",         false, false, true,  {"opt-out", "opt-out-speed", "fine", "end-fine"}},
    PowerCase{"NoFineTimer",      true,  true,  false, {"opt-out", "fine", "restore"}},
    PowerCase{"NothingGranted",   false, false, false, {"opt-out", "opt-out-speed", "fine"}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(RunPowerEndTest, ARunStillGoingWhenTheWindowGoesIsEnded) {
  // Declared outside the block so that it outlives power, whose destructor still calls it. The
  // calls are checked after the block, when that destructor has run.
  RecordingPowerSystem system;
  {
    RunPower power(system);
    power.Begin();
  }
  EXPECT_EQ(system.calls, (std::vector<std::string>{"opt-out", "fine", "restore", "end-fine"}));
}

}  // namespace
