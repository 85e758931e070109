#include "reconcile/edit_distance.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace reconcile {

int EditDistance(std::string_view a, std::string_view b, int limit) {
  // Common ends change no distance, and callsigns a few edits apart share most of theirs.
  while (!a.empty() && !b.empty() && a.front() == b.front()) {
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  while (!a.empty() && !b.empty() && a.back() == b.back()) {
    a.remove_suffix(1);
    b.remove_suffix(1);
  }
  const int sizeA = static_cast<int>(a.size());
  const int sizeB = static_cast<int>(b.size());
  if (std::abs(sizeA - sizeB) > limit) {
    return limit + 1;
  }
  // Two rows of the table: on the stack for callsign-sized texts, as every pair the matching
  // weighs is, so that the many calls it makes allocate nothing.
  constexpr std::size_t kRowOnStack = 33;
  std::array<int, 2 * kRowOnStack> onStack;
  std::vector<int> onHeap;
  const std::size_t row = b.size() + 1;
  int* previous = onStack.data();
  if (row > kRowOnStack) {
    onHeap.resize(2 * row);
    previous = onHeap.data();
  }
  int* current = previous + row;
  for (int j = 0; j <= sizeB; ++j) {
    previous[j] = j;
  }
  for (int i = 1; i <= sizeA; ++i) {
    current[0] = i;
    int rowLeast = i;
    for (int j = 1; j <= sizeB; ++j) {
      const int change =
          a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      rowLeast = std::min(rowLeast, current[j]);
    }
    // No later row holds less than the least of this one.
    if (rowLeast > limit) {
      return limit + 1;
    }
    std::swap(previous, current);
  }
  return std::min(previous[sizeB], limit + 1);
}

}  // namespace reconcile
