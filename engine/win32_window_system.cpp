#include "engine/win32_window_system.h"

#include <windows.h>

#include <cstring>

namespace {
HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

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

void Win32WindowSystem::PostChar(WindowHandle window, unsigned char code) {
  PostMessageA(ToHwnd(window), WM_CHAR, code, 0);
}

void Win32WindowSystem::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
