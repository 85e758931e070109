#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/action_mix.h"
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
};

// The mix field's text as a mix: blank means contact:100. A fault is named in error.
std::optional<ActionMix> ReadMixField(std::string_view text, std::string& error);

// Reads the form's settings and writes each when the window commits it: Number and Target at
// Start with the mix, Rate when another rate is chosen, the two check boxes when clicked.
class FormSettings {
 public:
  explicit FormSettings(SettingsStore& settings) : m_settings(settings) {}

  // The saved values; a missing key reads as its default.
  FormValues Load();

  void SaveStart(int monkeys, const std::string& target, const std::string& mix);
  void SaveRate(int rate);
  void SaveRandomBand(bool on);
  void SaveRandomMode(bool on);

 private:
  SettingsStore& m_settings;
};
