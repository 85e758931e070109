#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/profile_store.h"
#include "settings/setting_values.h"

// The settings of the "Monkeys" section: every value is written when it is committed and read
// with a default, through the profile store. Each operation first looks up the section and the
// key in g_mapSettingKeys; an id that is not there, or an empty section text, makes it do nothing
// (a read leaves its variable unchanged).
class SettingsStore {
 public:
  explicit SettingsStore(ProfileStore& profile) : m_profile(profile) {}

  void WriteSetting(std::uint16_t id, const std::string& value);
  // A key of a section of its own, outside the key table (kCheckLogsSection).
  void WriteSettingText(const char* section, const char* key, const std::string& value);
  void WriteSettingInt(std::uint16_t id, std::int32_t value);

  // The common read step: the key's value, or defaultText when the file, section or key is
  // missing; at most ProfileStore::kMaxValueLength characters.
  void ReadSettingText(const char* section, const char* key, const char* defaultText,
                       std::string& value);

  // "Target"; a missing key reads as its default (SettingDefault).
  void ReadTargetSetting(std::string& target);
  // A text setting as it is written; a missing key reads as its default.
  void ReadSettingString(std::uint16_t id, std::string& value);

  // The flag is 0 for the text "0" and 1 for any other; a missing key reads as its default.
  void ReadSettingBool(std::uint16_t id, std::int32_t& flag);

  // "Seed": nothing when the key is missing or is not a seed (ParseSeed).
  std::optional<std::uint32_t> ReadSeedSetting();

  // "Window": nothing when the key is missing or is not a place (ParseWindowPlace).
  std::optional<WindowPlace> ReadWindowSetting();

  // The number the text starts with; a missing key reads as its default.
  void ReadSettingInt(std::uint16_t id, std::int32_t& value);

 private:
  struct Key {
    const char* section;
    const char* key;
  };
  static std::optional<Key> LookUpKey(std::uint16_t id);
  // The key's text, its default when missing; nothing for an id without a key.
  std::optional<std::string> ReadKeyText(std::uint16_t id);

  ProfileStore& m_profile;
};
