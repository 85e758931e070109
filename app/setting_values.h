#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Setting values as they are kept in the INI file.

// The number a text starts with: leading white space (space, \t, \n, \v, \f, \r) is skipped, an
// optional sign taken, then decimal digits up to the first other character, as a "%d" scan reads
// it. Nothing when no digit stands there; a number beyond the 32-bit range gives the nearest
// limit.
std::optional<std::int32_t> ScanInteger(std::string_view text);

// A setting's number: ScanInteger, with 0 for a text without digits.
std::int32_t ParseSettingInt(std::string_view text);

// A flag is 0 only for the text "0"; any other text, the empty text included, is 1.
std::int32_t ParseSettingBool(std::string_view text);

// Signed decimal text, as "%d" writes it.
std::string FormatSettingInt(std::int32_t value);
