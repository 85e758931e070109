/*
 * Carries the form's settings between the settings store and typed values. Load starts from the
 * defaults of FormValues and checks the two free texts, mix and exchange, with the readers above
 * it. A text that fails gives way to the default, and a line for the log pane quotes it. The Save
 * methods write to the store at once and keep nothing here.
 */
#include "ui/form_settings.h"

#include "base/text.h"
#include "settings/setting_keys.h"

std::optional<ActionMix> ReadMixField(std::string_view text, std::string& error) {
  if (Trim(text, " \t").empty()) return ActionMix{};
  return ParseActionMix(text, error);
}

std::optional<ExchangeKind> ReadExchangeSetting(std::string_view text) {
  std::string name(Trim(text, " \t"));
  if (name.empty()) return ExchangeKind::None;
  // The name is lowered before the lookup, so " Zone " is looked up as "zone".
  for (char& c : name) c = AsciiLower(c);
  return ParseExchangeKind(name);
}

FormValues FormSettings::Load() {
  FormValues values;
  m_settings.ReadSettingInt(SETTING_NUMBER, values.monkeys);
  m_settings.ReadTargetSetting(values.target);
  m_settings.ReadSettingBool(SETTING_RANDOMBAND, values.randomBand);
  m_settings.ReadSettingBool(SETTING_RANDOMMODE, values.randomMode);
  m_settings.ReadSettingInt(SETTING_RATE, values.rate);
  m_settings.ReadSettingString(SETTING_MIX, values.mix);
  std::string error;
  // The parsed mix is dropped, as this is only a check; the field gets the text as it was saved.
  if (!ReadMixField(values.mix, error)) {
    values.mixIgnored = "Mix=" + values.mix + " in Vorkaple.ini ignored. " + error +
                        " The Monkeys make contacts only.";
    // Cleared only after the message has quoted it. The store is not written, so the saved text
    // stays there until SaveStart replaces it.
    values.mix.clear();
  }
  std::string exchange;
  m_settings.ReadSettingString(SETTING_EXCHANGE, exchange);
  if (const auto kind = ReadExchangeSetting(exchange)) {
    values.exchange = *kind;
  } else {
    values.exchangeIgnored = "Exchange=" + exchange + " in Vorkaple.ini ignored. The exchange is " +
                             std::string(kExchangeKindNames) +
                             ". The Monkeys type the callsign alone.";
  }
  return values;
}

void FormSettings::SaveStart(int monkeys, const std::string& target, const std::string& mix) {
  m_settings.WriteSettingInt(SETTING_NUMBER, monkeys);
  m_settings.WriteSetting(SETTING_TARGET, target);
  m_settings.WriteSetting(SETTING_MIX, mix);
}

void FormSettings::SaveExchange(ExchangeKind exchange) {
  m_settings.WriteSetting(SETTING_EXCHANGE, std::string(ExchangeKindName(exchange)));
}

void FormSettings::SaveRate(int rate) { m_settings.WriteSettingInt(SETTING_RATE, rate); }

void FormSettings::SaveRandomBand(bool on) {
  m_settings.WriteSetting(SETTING_RANDOMBAND, on ? "1" : "0");
}

void FormSettings::SaveRandomMode(bool on) {
  m_settings.WriteSetting(SETTING_RANDOMMODE, on ? "1" : "0");
}
