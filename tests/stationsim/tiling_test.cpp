/*
 * Checks how TileWindows divides a screen rectangle among a number of windows. One test sweeps the
 * counts from 1 to 200 for general rules, such as staying on the screen without overlap. The
 * others pin exact rectangles, the empty result for zero windows and the layout used for an empty
 * work area.
 */
#include <gtest/gtest.h>

#include "stationsim/tiling.h"

namespace stationsim {
namespace {

bool Overlap(const TileRect& a, const TileRect& b) {
  // Edges are half open, so tiles that only touch do not overlap: one at x 0 with width 256 ends
  // where one at x 256 begins.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(TilingTest, EveryCountUpToTheMostFitsTheScreenWithoutOverlap) {
  const TileRect screen{0, 0, 1280, 1024};
  for (int count = 1; count <= 200; ++count) {
    const std::vector<TileRect> tiles = TileWindows(count, screen);
    ASSERT_EQ(tiles.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const TileRect& tile = tiles[i];
      ASSERT_GT(tile.width, 0) << count;
      ASSERT_GT(tile.height, 0) << count;
      ASSERT_LE(tile.width, kMaxTileWidth);
      ASSERT_LE(tile.height, kMaxTileHeight);
      ASSERT_GE(tile.x, screen.x);
      ASSERT_GE(tile.y, screen.y);
      ASSERT_LE(tile.x + tile.width, screen.x + screen.width) << count;
      ASSERT_LE(tile.y + tile.height, screen.y + screen.height) << count;
      for (std::size_t j = 0; j < i; ++j) {
        ASSERT_FALSE(Overlap(tile, tiles[j])) << count << ": " << i << " and " << j;
      }
    }
  }
}

TEST(TilingTest, FiftyStationsAreAFiveByTenGrid) {
  const std::vector<TileRect> tiles = TileWindows(50, {0, 0, 1280, 1024});
  // Five columns of 1280 / 5 = 256 and ten rows of 1024 / 10 = 102, rounded down. Tile 49 is
  // column 4 of row 9, at 4 * 256 = 1024 and 9 * 102 = 918.
  EXPECT_EQ(tiles[0], (TileRect{0, 0, 256, 102}));
  EXPECT_EQ(tiles[4], (TileRect{1024, 0, 256, 102}));
  EXPECT_EQ(tiles[49], (TileRect{1024, 918, 256, 102}));
}

TEST(TilingTest, FewStationsGetLargeWindowsFromTheWorkAreaCorner) {
  const std::vector<TileRect> tiles = TileWindows(5, {0, 40, 1280, 984});
  EXPECT_EQ(tiles[0], (TileRect{0, 40, kMaxTileWidth, kMaxTileHeight}));
  EXPECT_EQ(tiles[1], (TileRect{kMaxTileWidth, 40, kMaxTileWidth, kMaxTileHeight}));
  // Two tiles of the largest width make a row here, so the third starts the second row, measured
  // from the work area's top at 40.
  EXPECT_EQ(tiles[2].y, 40 + kMaxTileHeight);
}

TEST(TilingTest, NothingToPlace) { EXPECT_TRUE(TileWindows(0, {0, 0, 1280, 1024}).empty()); }

// The program places window i at tile i: an empty work area (a display still starting) once
// left it reading past the end of an empty list.
TEST(TilingTest, AnEmptyWorkAreaStillPlacesEveryWindow) {
  for (const TileRect& empty : {TileRect{0, 0, 0, 1024}, TileRect{0, 0, 1280, 0}, TileRect{}}) {
    EXPECT_EQ(TileWindows(3, empty), TileWindows(3, {0, 0, 1280, 1024}));
  }
}

}  // namespace
}  // namespace stationsim
