#pragma once

#include <string>

#include "settings/settings_store.h"

// The five settings the control window's form shows, as its fields hold them. A value whose key
// cannot be looked up keeps what these start with.
struct FormValues {
  int monkeys = 1;     // Number
  std::string target;  // Target
  int randomBand = 0;  // RandomBand, 0 or 1
  int randomMode = 0;  // RandomMode, 0 or 1
  int rate = 0;        // Rate: the rate list's index
};

// Reads the form's settings and writes each when the window commits it: Number and Target at
// Start, Rate when another rate is chosen, the two check boxes when clicked.
class FormSettings {
 public:
  explicit FormSettings(SettingsStore& settings) : m_settings(settings) {}

  // The saved values; a missing key reads as its default.
  FormValues Load();

  void SaveStart(int monkeys, const std::string& target);
  void SaveRate(int rate);
  void SaveRandomBand(bool on);
  void SaveRandomMode(bool on);

 private:
  SettingsStore& m_settings;
};
