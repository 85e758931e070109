#pragma once

#include "ui/power_system.h"

// SetProcessInformation with ProcessPowerThrottling, looked up at run time because systems
// before Windows 8 lack it, and timeBeginPeriod / timeEndPeriod.
class Win32PowerSystem : public PowerSystem {
 public:
  bool OptOutOfThrottling(bool withTimerResolution) override;
  void RestoreThrottling() override;
  bool BeginFineTimer() override;
  void EndFineTimer() override;
};
