#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// text without the characters of `characters` at either end.
std::string_view Trim(std::string_view text, std::string_view characters);
// text without blanks (' ') at either end.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters folded to one case; every other byte is kept. Inline: callers fold every byte of
// long texts.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiUpper(std::string_view text);
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// True when a and b differ at most in the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// "12,851": the digits in groups of three, separated by commas.
std::string GroupedThousands(std::int64_t number);
