/*
 * Runs the control window as a modal dialog and reports failed starts through Win32. The dialog
 * lives only inside Run, so its exit status and failure text are copied into members that the
 * accessors read later. The notices return nothing and drop failed writes.
 */
#include "app/win32_control_window.h"

#include <cstdio>
#include <utility>

#include "ui/vorkaple_dlg.h"

INT_PTR DialogControlWindow::Run(SettingsStore& settings, const std::string& databasesDir,
                                 const std::string& journalDir, CommandLine commandLine) {
  CVorkapleDlg dialog(settings, databasesDir, journalDir, std::move(commandLine));
  const INT_PTR result = dialog.DoModal();
  m_exitStatus = dialog.ExitStatus();
  m_openFailure = dialog.OpenFailure();
  return result;
}

void Win32StartNotices::ShowBox(const std::string& text) {
  // A quit message that ended the window would end the box at once.
  MSG quit;
  PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  MessageBoxA(nullptr, text.c_str(), "Vorkaple", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void Win32StartNotices::WriteError(const std::string& text) {
  const std::string line = text + "\n";
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  // A windowed process may have no standard error, and GetStdHandle then gives null; the text is
  // dropped.
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

void Win32StartNotices::Log(const std::string& file, const std::string& text) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char time[32] = {};
  // The UTC stamp has the shape 2026-12-17T04:05:06Z, with a blank before the text.
  std::snprintf(time, sizeof time, "%04u-%02u-%02uT%02u:%02u:%02uZ ", unsigned{now.wYear},
                unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wHour},
                unsigned{now.wMinute}, unsigned{now.wSecond});
  const std::string line = time + text + "\r\n";
  OutputDebugStringA(line.c_str());
  if (file.empty()) {
    return;
  }
  // Append access puts the line after earlier ones, OPEN_ALWAYS makes a missing file, and the
  // sharing flags let others read or write meanwhile.
  HANDLE log = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) {
    return;
  }
  DWORD written = 0;
  WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(log);
}
