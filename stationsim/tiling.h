#pragma once

#include <vector>

namespace stationsim {

struct TileRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const TileRect&) const = default;
};

// Places count windows in a grid over area, row by row from the top left, so that all are seen
// whole. The grid's columns are chosen to give the cells the largest size of a 5:2 shape;
// cells are at most kMaxTileWidth by kMaxTileHeight.
std::vector<TileRect> TileWindows(int count, const TileRect& area);

inline constexpr int kMaxTileWidth = 420;
inline constexpr int kMaxTileHeight = 240;

}  // namespace stationsim
