#pragma once

#include <map>
#include <string>

#include "settings/profile_store.h"

// An INI file held in memory: no section at all stands for a missing file. Reads behave like
// the platform's: the default for a missing file, section or key, the empty text for a key
// present with an empty value, and at most ProfileStore::kMaxValueLength characters.
class FakeProfileStore : public ProfileStore {
 public:
  using Section = std::map<std::string, std::string>;

  std::string GetString(const char* section, const char* key, const char* defaultValue) override {
    ++reads;
    lastDefault = defaultValue;
    std::string text = defaultValue;
    if (const auto s = sections.find(section); s != sections.end()) {
      if (const auto k = s->second.find(key); k != s->second.end()) text = k->second;
    }
    return text.substr(0, kMaxValueLength);
  }

  void WriteString(const char* section, const char* key, const char* value) override {
    ++writes;
    sections[section][key] = value;
  }

  std::map<std::string, Section> sections;
  int reads = 0;
  int writes = 0;
  std::string lastDefault;  // the default text of the latest read
};
