#pragma once

// What a run asks of the system's power management, so that its timer keeps time while the
// window is minimised or covered.
class PowerSystem {
 public:
  virtual ~PowerSystem() = default;

  // Asks that the process run at full speed even in the background, and with withTimerResolution
  // also that its timer-resolution requests be honoured there. False when refused.
  virtual bool OptOutOfThrottling(bool withTimerResolution) = 0;

  // Hands throttling back to the system's own rules.
  virtual void RestoreThrottling() = 0;

  // Asks for a 1 ms timer resolution; false when refused. EndFineTimer undoes a granted request.
  virtual bool BeginFineTimer() = 0;
  virtual void EndFineTimer() = 0;
};
