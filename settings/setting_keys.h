#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

// Settings are addressed by key id; the key table gives each id its key text. Id 100 names the
// INI section that holds every key.
inline constexpr std::uint16_t SETTING_SECTION = 100;
inline constexpr std::uint16_t SETTING_NUMBER = 101;
inline constexpr std::uint16_t SETTING_TARGET = 102;
inline constexpr std::uint16_t SETTING_RANDOMBAND = 103;
inline constexpr std::uint16_t SETTING_RANDOMMODE = 104;
inline constexpr std::uint16_t SETTING_RATE = 105;
inline constexpr std::uint16_t SETTING_JOURNAL = 106;
inline constexpr std::uint16_t SETTING_SEED = 107;
// The Monkeys' action mix (ParseActionMix); empty means contact:100.
inline constexpr std::uint16_t SETTING_MIX = 108;
// What the Monkeys type after a contact's callsign (ParseExchangeKind): none, zone or serial.
inline constexpr std::uint16_t SETTING_EXCHANGE = 109;
// The control window's place, saved when it closes (ParseWindowPlace).
inline constexpr std::uint16_t SETTING_WINDOW = 120;

// The check window's section of its own, outside the key table: the folder the logs were last
// taken from.
inline constexpr const char* kCheckLogsSection = "Check logs";
inline constexpr const char* kCheckLogsFolderKey = "Folder";

// The key table: each setting's id, its key text, and the text it reads as when its key is
// missing. Seed and Window have none: missing means there is none.
struct SettingKey {
  std::uint16_t id;
  const char* key;
  const char* defaultText;
};
inline constexpr std::array<SettingKey, 11> kSettingKeys = {{
    {SETTING_SECTION, "Monkeys", ""},
    {SETTING_NUMBER, "Number", "1"},
    {SETTING_TARGET, "Target", "STN%d"},
    {SETTING_RANDOMBAND, "RandomBand", "0"},
    {SETTING_RANDOMMODE, "RandomMode", "0"},
    {SETTING_RATE, "Rate", "0"},
    {SETTING_JOURNAL, "Journal", "1"},
    {SETTING_SEED, "Seed", ""},
    {SETTING_MIX, "Mix", ""},
    {SETTING_EXCHANGE, "Exchange", "none"},
    {SETTING_WINDOW, "Window", ""},
}};

// The text the setting reads as when its key is missing; empty for an id not in the table.
constexpr std::string_view SettingDefault(std::uint16_t id) {
  for (const SettingKey& row : kSettingKeys) {
    if (row.id == id) return row.defaultText;
  }
  return "";
}

// Key id to key text. The texts are static; the table holds their addresses. Empty until
// InitSettingKeys has run.
extern std::map<std::uint16_t, const char*> g_mapSettingKeys;

// Fills g_mapSettingKeys from kSettingKeys, in id order. Called once at start-up, before any
// setting is read.
void InitSettingKeys();
