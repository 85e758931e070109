#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/action_mix.h"
#include "engine/exchange.h"
#include "settings/settings_store.h"

// The six settings the control window's form shows, as its fields hold them. A value whose key
// cannot be looked up keeps what these start with.
struct FormValues {
  int monkeys = 1;     // Number
  std::string target;  // Target
  int randomBand = 0;  // RandomBand, 0 or 1
  int randomMode = 0;  // RandomMode, 0 or 1
  int rate = 0;        // Rate: the rate list's index
  std::string mix;     // Mix; empty for contacts only
  // The log pane's line when the saved Mix is not a mix: the field then starts empty.
  std::string mixIgnored;
  ExchangeKind exchange = ExchangeKind::None;  // Exchange
  // The log pane's line when the saved Exchange is not one: the form then shows none.
  std::string exchangeIgnored;
};

// The mix field's text as a mix: blank means contact:100. A fault is named in error.
std::optional<ActionMix> ReadMixField(std::string_view text, std::string& error);

// An exchange as a user writes it: its name in any case, blanks around it allowed; blank is none.
std::optional<ExchangeKind> ReadExchangeSetting(std::string_view text);

// Reads the form's settings and writes each when the window commits it: Number and Target at
// Start with the mix and the exchange, Rate when another rate is chosen, the two check boxes when
// clicked.
class FormSettings {
 public:
  explicit FormSettings(SettingsStore& settings) : m_settings(settings) {}

  // The saved values; a missing key reads as its default.
  FormValues Load();

  void SaveStart(int monkeys, const std::string& target, const std::string& mix);
  void SaveExchange(ExchangeKind exchange);
  void SaveRate(int rate);
  void SaveRandomBand(bool on);
  void SaveRandomMode(bool on);

 private:
  SettingsStore& m_settings;
};
