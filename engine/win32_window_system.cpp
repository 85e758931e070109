#include "engine/win32_window_system.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {
HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// The integrity level in a process's token; nothing when the token cannot be read.
std::optional<IntegrityLevel> ProcessIntegrity(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
    return std::nullopt;
  }
  std::optional<IntegrityLevel> level;
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size != 0 &&
      GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size) != FALSE) {
    const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    if (count > 0) {
      level = *GetSidSubAuthority(sid, count - 1U);
    }
  }
  CloseHandle(token);
  return level;
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM visitor) {
  const auto& visit = *reinterpret_cast<const std::function<bool(WindowHandle)>*>(visitor);
  return visit(reinterpret_cast<WindowHandle>(window)) ? TRUE : FALSE;
}
}  // namespace

void Win32WindowSystem::EnumerateTopLevel(const std::function<bool(WindowHandle)>& visit) {
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

std::string_view Win32WindowSystem::ReadTitle(WindowHandle window, TitleBuffer& buffer) {
  buffer[0] = '\0';
  GetWindowTextA(ToHwnd(window), buffer.data(), static_cast<int>(buffer.size()));
  buffer.back() = '\0';
  return {buffer.data(), std::strlen(buffer.data())};
}

bool Win32WindowSystem::IsLive(WindowHandle window) { return IsWindow(ToHwnd(window)) != FALSE; }

bool Win32WindowSystem::PostChar(WindowHandle window, unsigned char code) {
  return PostMessageA(ToHwnd(window), WM_CHAR, code, 0) != FALSE;
}

bool Win32WindowSystem::IsResponding(WindowHandle window) {
  // IsHungAppWindow never waits on the logger, but it can name an idle logger hung: one that has
  // not fetched a message for five seconds and is between two waits. Only then is the logger
  // asked directly, with a short time-out, so a responsive logger is never waited on.
  const HWND hwnd = ToHwnd(window);
  if (IsHungAppWindow(hwnd) == FALSE) {
    return true;
  }
  constexpr UINT kAnswerMilliseconds = 25;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_BLOCK, kAnswerMilliseconds, &answer) != 0;
}

std::optional<IntegrityLevel> Win32WindowSystem::WindowIntegrity(WindowHandle window) {
  DWORD processId = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &processId) == 0) {
    return std::nullopt;
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    return std::nullopt;
  }
  const std::optional<IntegrityLevel> level = ProcessIntegrity(process);
  CloseHandle(process);
  return level;
}

IntegrityLevel Win32WindowSystem::OwnIntegrity() {
  // Our own token is always readable; should it not be, medium is what a program started the
  // ordinary way runs at.
  constexpr IntegrityLevel kMedium = 0x2000;
  return ProcessIntegrity(GetCurrentProcess()).value_or(kMedium);
}

void Win32WindowSystem::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
