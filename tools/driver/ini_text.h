#pragma once

// Settings files as the tests and the demonstration give them to Vorkaple.

#include <string>
#include <string_view>

namespace driver {

// The item of the rate list with the shortest countdown: "450 Q/h", a contact every 5 to 11 s.
inline constexpr int kFastestRate = 6;

// The text of a settings file: the "Monkeys" section with its keys in the order they were set,
// lines ending with CR LF. Key() writes any value as given, for values Vorkaple must cope with.
class IniText {
 public:
  IniText& Monkeys(int number) { return Key("Number", std::to_string(number)); }
  IniText& Target(std::string_view pattern) { return Key("Target", pattern); }
  IniText& RandomBand(bool on) { return Key("RandomBand", on ? "1" : "0"); }
  IniText& RandomMode(bool on) { return Key("RandomMode", on ? "1" : "0"); }
  IniText& Rate(int item) { return Key("Rate", std::to_string(item)); }
  IniText& Journal(bool on) { return Key("Journal", on ? "1" : "0"); }
  IniText& Seed(std::string_view seed) { return Key("Seed", seed); }
  IniText& Key(std::string_view key, std::string_view value);

  std::string Text() const { return "[Monkeys]\r\n" + m_keys; }

 private:
  std::string m_keys;
};

}  // namespace driver
