/*
 * Fills the map through which key ids are looked up at run time.
 */
#include "settings/setting_keys.h"

std::map<std::uint16_t, const char*> g_mapSettingKeys;

void InitSettingKeys() {
  for (const SettingKey& row : kSettingKeys) {
    g_mapSettingKeys[row.id] = row.key;
  }
}
