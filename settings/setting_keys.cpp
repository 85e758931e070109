#include "settings/setting_keys.h"

std::map<std::uint16_t, const char*> g_mapSettingKeys;

void InitSettingKeys() {
  g_mapSettingKeys[SETTING_SECTION] = "Monkeys";
  g_mapSettingKeys[SETTING_NUMBER] = "Number";
  g_mapSettingKeys[SETTING_TARGET] = "Target";
  g_mapSettingKeys[SETTING_RANDOMBAND] = "RandomBand";
  g_mapSettingKeys[SETTING_RANDOMMODE] = "RandomMode";
  g_mapSettingKeys[SETTING_RATE] = "Rate";
  g_mapSettingKeys[SETTING_JOURNAL] = "Journal";
  g_mapSettingKeys[SETTING_SEED] = "Seed";
  g_mapSettingKeys[SETTING_WINDOW] = "Window";
}
