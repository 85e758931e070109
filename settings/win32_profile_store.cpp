#include "settings/win32_profile_store.h"

#include <windows.h>

#include <array>

std::string Win32ProfileStore::GetString(const char* section, const char* key,
                                         const char* defaultValue) {
  // One byte more than the size given, as the program has always read it: the value keeps at
  // most kMaxValueLength characters and a NUL.
  std::array<char, kMaxValueLength + 2> buffer{};
  GetPrivateProfileStringA(section, key, defaultValue, buffer.data(),
                           static_cast<DWORD>(kMaxValueLength + 1), m_iniPath.c_str());
  return std::string(buffer.data());
}

void Win32ProfileStore::WriteString(const char* section, const char* key, const char* value) {
  WritePrivateProfileStringA(section, key, value, m_iniPath.c_str());
}
