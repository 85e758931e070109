#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace reconcile {

// A maximum matching of left to right vertices. The edges (left, right) come in the order of
// preference: the preferred pairs are taken first, then augmenting paths (Hopcroft and Karp) add
// as many as can be. Returns the right vertex of each left one, or kNone (counting_sort.h).
std::vector<std::uint32_t> MaximumMatching(
    std::size_t left, std::size_t right,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges);

}  // namespace reconcile
