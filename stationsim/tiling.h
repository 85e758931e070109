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
// cells are at most kMaxTileWidth by kMaxTileHeight. An empty area is taken as a 1280 by 1024
// screen: there is a place for each of the count windows whatever the system reports.
std::vector<TileRect> TileWindows(int count, const TileRect& workArea);

inline constexpr int kMaxTileWidth = 420;
inline constexpr int kMaxTileHeight = 240;

}  // namespace stationsim
