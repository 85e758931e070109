#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The whole text as a decimal number from lowest to highest, as command-line options take it: an
// optional '-', digits and nothing else. Nothing for any other text.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t lowest,
                                             std::int64_t highest);
