/*
 * Answers through the ANSI Win32 calls; a find search matches files and folders alike, and a
 * failed creation goes unreported.
 */
#include "app/win32_folder_system.h"

#include <windows.h>

bool Win32FolderSystem::Exists(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return true;
}

void Win32FolderSystem::CreateFolder(const std::string& path) {
  CreateDirectoryA(path.c_str(), nullptr);
}
