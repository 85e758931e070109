/*
 * Finds a largest set of left-right pairs in which no vertex is used twice. A greedy pass over
 * edges fixes the preferred pairs, then each round layers the left vertices breadth first from the
 * unmatched ones and flips augmenting paths along those layers. The two match arrays mirror each
 * other and change together, and the search ends when a layering reaches no free right vertex.
 */
#include "reconcile/bipartite_matching.h"

#include <algorithm>

#include "reconcile/counting_sort.h"

namespace reconcile {

std::vector<std::uint32_t> MaximumMatching(
    std::size_t left, std::size_t right,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges) {
  const Groups<std::uint32_t> adjacent = GroupBy(
      left, edges, [](const auto& edge) { return edge.first; },
      [](const auto& edge) { return edge.second; });
  std::vector<std::uint32_t> matchLeft(left, kNone);
  std::vector<std::uint32_t> matchRight(right, kNone);
  for (const auto& [u, v] : edges) {
    if (matchLeft[u] == kNone && matchRight[v] == kNone) {
      matchLeft[u] = v;
      matchRight[v] = u;
    }
  }

  std::vector<std::uint32_t> layer(left);
  std::vector<std::uint32_t> next(left);
  std::vector<std::uint32_t> queue;
  std::vector<std::uint32_t> path;
  for (;;) {
    queue.clear();
    for (std::uint32_t u = 0; u < left; ++u) {
      layer[u] = matchLeft[u] == kNone ? 0 : kNone;
      if (layer[u] == 0) {
        queue.push_back(u);
      }
    }
    bool reachesFree = false;
    // The queue grows while it is walked, so an index is used: push_back would invalidate
    // iterators.
    for (std::size_t at = 0; at < queue.size(); ++at) {
      const std::uint32_t u = queue[at];
      for (std::uint32_t e = adjacent.start[u]; e < adjacent.start[u + 1]; ++e) {
        const std::uint32_t w = matchRight[adjacent.values[e]];
        if (w == kNone) {
          reachesFree = true;
        } else if (layer[w] == kNone) {
          layer[w] = layer[u] + 1;
          queue.push_back(w);
        }
      }
    }
    if (!reachesFree) {
      return matchLeft;
    }
    // The start array has one entry more than there are left vertices, the end of the last group,
    // which next has no room for.
    std::copy(adjacent.start.begin(), adjacent.start.end() - 1, next.begin());
    for (std::uint32_t root = 0; root < left; ++root) {
      if (matchLeft[root] != kNone) {
        continue;
      }
      // A depth-first search along the layers, without recursion: a path can be long.
      path.assign(1, root);
      while (!path.empty()) {
        const std::uint32_t u = path.back();
        if (next[u] == adjacent.start[u + 1]) {
          // A dead end leaves the layers, so no later path of this round tries it again.
          layer[u] = kNone;
          path.pop_back();
          if (!path.empty()) {
            ++next[path.back()];
          }
          continue;
        }
        const std::uint32_t w = matchRight[adjacent.values[next[u]]];
        if (w == kNone) {
          // Each vertex takes the edge its cursor stands on. With edges (0,0), (0,1), (1,0) the
          // greedy pass pairs 0-0; path 1, 0 then gives 1-0 and 0-1.
          for (const std::uint32_t on : path) {
            const std::uint32_t v = adjacent.values[next[on]];
            matchLeft[on] = v;
            matchRight[v] = on;
          }
          break;
        }
        if (layer[w] != kNone && layer[w] == layer[u] + 1) {
          path.push_back(w);
        } else {
          ++next[u];
        }
      }
    }
  }
}

}  // namespace reconcile
