#pragma once

#include "ui/power_system.h"

// Keeps the process out of power throttling and its timer fine from Start to Stop only. A
// refusal is harmless and silent: the run goes on with the system's defaults.
class RunPower {
 public:
  explicit RunPower(PowerSystem& system) : m_system(system) {}
  ~RunPower() { End(); }
  RunPower(const RunPower&) = delete;
  RunPower& operator=(const RunPower&) = delete;

  // Opts out, falling back to execution speed alone where the system knows nothing of timer
  // resolution, and asks for the fine timer. Does nothing while already begun.
  void Begin();

  // Undoes what Begin obtained. Does nothing unless begun.
  void End();

 private:
  PowerSystem& m_system;
  bool m_begun = false;
  bool m_optedOut = false;
  bool m_fineTimer = false;
};
