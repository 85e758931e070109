#pragma once

#include <map>
#include <string>
#include <utility>

#include "settings/profile_store.h"

// The settings of a session that must leave the file as it is: writes are kept in memory and
// read back first; every other read goes to the file, which is never written.
class SessionProfileStore : public ProfileStore {
 public:
  explicit SessionProfileStore(ProfileStore& file) : m_file(file) {}

  std::string GetString(const char* section, const char* key, const char* defaultValue) override;
  void WriteString(const char* section, const char* key, const char* value) override;

 private:
  ProfileStore& m_file;
  std::map<std::pair<std::string, std::string>, std::string> m_written;
};
