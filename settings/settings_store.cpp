/*
 * Reads and writes settings in a profile by key id. LookUpKey turns the id into section and key
 * texts through g_mapSettingKeys, so InitSettingKeys has to run first; ReadKeyText fetches the
 * text and the typed readers parse it. When an id cannot be looked up, a write is dropped, and a
 * read leaves the caller's variable unchanged or returns nothing.
 */
#include "settings/settings_store.h"

#include <utility>

#include "base/debug_check.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"

std::optional<SettingsStore::Key> SettingsStore::LookUpKey(std::uint16_t id) {
  WarnUnlessInDebugBuild(!g_mapSettingKeys.empty(),
                         "SettingsStore: the key table is empty; InitSettingKeys runs first");
  const auto section = g_mapSettingKeys.find(SETTING_SECTION);
  // Every key lives in this one section, so without its name no id can be looked up.
  if (section == g_mapSettingKeys.end() || section->second[0] == '\0') return std::nullopt;
  const auto key = g_mapSettingKeys.find(id);
  if (key == g_mapSettingKeys.end()) return std::nullopt;
  return Key{section->second, key->second};
}

void SettingsStore::WriteSetting(std::uint16_t id, const std::string& value) {
  const std::optional<Key> key = LookUpKey(id);
  if (!key) return;
  m_profile.WriteString(key->section, key->key, value.c_str());
}

void SettingsStore::WriteSettingText(const char* section, const char* key,
                                     const std::string& value) {
  m_profile.WriteString(section, key, value.c_str());
}

void SettingsStore::WriteSettingInt(std::uint16_t id, std::int32_t value) {
  WriteSetting(id, FormatSettingInt(value));
}

void SettingsStore::ReadSettingText(const char* section, const char* key, const char* defaultText,
                                    std::string& value) {
  value = m_profile.GetString(section, key, defaultText);
}

void SettingsStore::ReadTargetSetting(std::string& target) {
  ReadSettingString(SETTING_TARGET, target);
}

void SettingsStore::ReadSettingString(std::uint16_t id, std::string& value) {
  // A key missing from the file still assigns the table's default; only a failed lookup leaves
  // value alone.
  if (auto text = ReadKeyText(id)) value = std::move(*text);
}

void SettingsStore::ReadSettingBool(std::uint16_t id, std::int32_t& flag) {
  // A missing RandomBand key reads as its default "0" and gives 0, but a key present with an empty
  // value gives 1.
  if (const auto text = ReadKeyText(id)) flag = ParseSettingBool(*text);
}

std::optional<std::string> SettingsStore::ReadKeyText(std::uint16_t id) {
  const std::optional<Key> key = LookUpKey(id);
  if (!key) return std::nullopt;
  std::string text;
  // SettingDefault gives a string_view, which promises no terminating NUL, so it is copied into a
  // string. That temporary lives until the call returns.
  ReadSettingText(key->section, key->key, std::string(SettingDefault(id)).c_str(), text);
  return text;
}

std::optional<std::uint32_t> SettingsStore::ReadSeedSetting() {
  const std::optional<std::string> text = ReadKeyText(SETTING_SEED);
  // A missing key reads as the empty default, which ParseSeed turns into no seed.
  return text ? ParseSeed(*text) : std::nullopt;
}

std::optional<WindowPlace> SettingsStore::ReadWindowSetting() {
  const std::optional<std::string> text = ReadKeyText(SETTING_WINDOW);
  return text ? ParseWindowPlace(*text) : std::nullopt;
}

void SettingsStore::ReadSettingInt(std::uint16_t id, std::int32_t& value) {
  if (const auto text = ReadKeyText(id)) value = ParseSettingInt(*text);
}
