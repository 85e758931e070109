#include "ui/form_settings.h"

#include "settings/setting_keys.h"

FormValues FormSettings::Load() {
  FormValues values;
  m_settings.ReadSettingInt(SETTING_NUMBER, 1, values.monkeys);
  m_settings.ReadTargetSetting(values.target);
  m_settings.ReadSettingBool(SETTING_RANDOMBAND, values.randomBand);
  m_settings.ReadSettingBool(SETTING_RANDOMMODE, values.randomMode);
  m_settings.ReadSettingInt(SETTING_RATE, 0, values.rate);
  return values;
}

void FormSettings::SaveStart(int monkeys, const std::string& target) {
  m_settings.WriteSettingInt(SETTING_NUMBER, monkeys);
  m_settings.WriteSetting(SETTING_TARGET, target);
}

void FormSettings::SaveRate(int rate) { m_settings.WriteSettingInt(SETTING_RATE, rate); }

void FormSettings::SaveRandomBand(bool on) {
  m_settings.WriteSetting(SETTING_RANDOMBAND, on ? "1" : "0");
}

void FormSettings::SaveRandomMode(bool on) {
  m_settings.WriteSetting(SETTING_RANDOMMODE, on ? "1" : "0");
}
