#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number a text starts with: leading white space (space, \t, \n, \v, \f, \r) is skipped, an
// optional sign taken, then decimal digits up to the first other character, as a "%d" scan reads
// it. Nothing when no digit stands there; a number beyond the 32-bit range gives the nearest
// limit.
std::optional<std::int32_t> ScanInteger(std::string_view text);
