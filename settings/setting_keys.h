#pragma once

#include <cstdint>
#include <map>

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
// The control window's place, saved when it closes (ParseWindowPlace).
inline constexpr std::uint16_t SETTING_WINDOW = 120;

// Key id to key text. The texts are static; the table holds their addresses. Empty until
// InitSettingKeys has run.
extern std::map<std::uint16_t, const char*> g_mapSettingKeys;

// Fills the key table, in id order. Called once at start-up, before any setting is read.
void InitSettingKeys();
