#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Setting values as they are kept in the INI file.

// A setting's number: ScanInteger, with 0 for a text without digits.
std::int32_t ParseSettingInt(std::string_view text);

// A flag is 0 only for the text "0"; any other text, the empty text included, is 1.
std::int32_t ParseSettingBool(std::string_view text);

// A seed for the random generator: decimal digits only, below 2^32; nothing for any other text.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// Signed decimal text, as "%d" writes it.
std::string FormatSettingInt(std::int32_t value);

// The control window's place on the screen in pixels: its left and top edges, width and height.
struct WindowPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// "100,80,450,560": four decimal numbers, each an optional minus and one to six digits, separated
// by commas and nothing else; nothing for any other text, or for a width or height below 1.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
std::string FormatWindowPlace(const WindowPlace& place);
