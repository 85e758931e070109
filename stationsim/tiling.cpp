#include "stationsim/tiling.h"

#include <algorithm>

namespace stationsim {

namespace {
// The shape a station window reads best in: wide lines, a few of them.
constexpr double kShapeWidth = 5.0;
constexpr double kShapeHeight = 2.0;
// Where the system reports an empty work area (a display that is still starting, say), the
// windows are placed as on a screen of this size, so that every station still gets its place.
constexpr TileRect kFallbackArea{0, 0, 1280, 1024};
}  // namespace

std::vector<TileRect> TileWindows(int count, const TileRect& workArea) {
  std::vector<TileRect> tiles;
  if (count <= 0) {
    return tiles;
  }
  const TileRect& area = workArea.width > 0 && workArea.height > 0 ? workArea : kFallbackArea;
  int bestColumns = 1;
  double bestScale = 0.0;
  for (int columns = 1; columns <= count; ++columns) {
    const int rows = (count + columns - 1) / columns;
    const double scale =
        std::min(area.width / columns / kShapeWidth, area.height / rows / kShapeHeight);
    if (scale > bestScale) {
      bestScale = scale;
      bestColumns = columns;
    }
  }
  const int rows = (count + bestColumns - 1) / bestColumns;
  const int width = std::min(kMaxTileWidth, area.width / bestColumns);
  const int height = std::min(kMaxTileHeight, area.height / rows);
  for (int index = 0; index < count; ++index) {
    tiles.push_back({area.x + index % bestColumns * width, area.y + index / bestColumns * height,
                     width, height});
  }
  return tiles;
}

}  // namespace stationsim
