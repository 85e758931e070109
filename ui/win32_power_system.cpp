#include "ui/win32_power_system.h"

#include <windows.h>

#include <mmsystem.h>

namespace {

// The layout and values of the system's PROCESS_POWER_THROTTLING_STATE, which the headers
// declare only for newer targets than ours.
struct ThrottlingState {
  ULONG version;
  ULONG controlMask;
  ULONG stateMask;
};
constexpr ULONG kThrottlingVersion = 1;
constexpr ULONG kExecutionSpeed = 0x1;
constexpr ULONG kIgnoreTimerResolution = 0x4;
constexpr int kProcessPowerThrottling = 4;
constexpr UINT kFineTimerMs = 1;

using SetProcessInformationFunction = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);

// A control bit with a clear state bit opts out of that kind of throttling; no control bits
// leave it to the system.
bool SetThrottling(ULONG controlMask) {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) {
    return false;
  }
  const auto set = reinterpret_cast<SetProcessInformationFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetProcessInformation")));
  if (set == nullptr) {
    return false;
  }
  ThrottlingState state{kThrottlingVersion, controlMask, 0};
  return set(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof(state)) != FALSE;
}

}  // namespace

bool Win32PowerSystem::OptOutOfThrottling(bool withTimerResolution) {
  return SetThrottling(withTimerResolution ? kExecutionSpeed | kIgnoreTimerResolution
                                           : kExecutionSpeed);
}

void Win32PowerSystem::RestoreThrottling() { SetThrottling(0); }

bool Win32PowerSystem::BeginFineTimer() { return timeBeginPeriod(kFineTimerMs) == TIMERR_NOERROR; }

void Win32PowerSystem::EndFineTimer() { timeEndPeriod(kFineTimerMs); }
