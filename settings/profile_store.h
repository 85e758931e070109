#pragma once

#include <cstddef>
#include <string>

// The INI profile file that holds the settings: one file, sections of keys with text values.
// The Win32 implementation lives in win32_profile_store.h; tests use a fake. Every text argument
// is a NUL-terminated narrow text, never null.
class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // The most characters a read returns: longer values are cut to their first kMaxValueLength.
  static constexpr std::size_t kMaxValueLength = 1022;

  // The key's value, or defaultValue when the file, the section or the key does not exist. A
  // key present with an empty value gives the empty text.
  virtual std::string GetString(const char* section, const char* key, const char* defaultValue) = 0;

  // Stores the value under the key, creating the file, section and key as needed. Whether it
  // could be written is not known.
  virtual void WriteString(const char* section, const char* key, const char* value) = 0;
};
