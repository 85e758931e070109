#pragma once

#include <string>
#include <utility>

#include "settings/profile_store.h"

// The INI file at iniPath, through the platform's private profile functions.
class Win32ProfileStore final : public ProfileStore {
 public:
  explicit Win32ProfileStore(std::string iniPath) : m_iniPath(std::move(iniPath)) {}

  std::string GetString(const char* section, const char* key, const char* defaultValue) override;
  void WriteString(const char* section, const char* key, const char* value) override;

 private:
  std::string m_iniPath;
};
