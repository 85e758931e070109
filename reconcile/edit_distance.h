#pragma once

#include <string_view>

namespace reconcile {

// Levenshtein distance of two byte strings, but no more than limit + 1.
int EditDistance(std::string_view a, std::string_view b, int limit);

}  // namespace reconcile
