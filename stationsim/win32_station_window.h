#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "stationsim/network.h"
#include "stationsim/tiling.h"

namespace stationsim {

// What every station window shares: the network it reports to, the program's clock and its font.
struct StationWindowShared {
  StationNetwork* network = nullptr;
  std::function<std::int64_t()> elapsedMs;  // milliseconds since the program started
  std::int64_t clockStartMs = 0;            // time of day at start, ms after midnight UTC
  HFONT font = nullptr;
};

// One window's link to its station; must outlive the window.
struct StationWindowLink {
  StationWindowShared* shared = nullptr;
  std::size_t index = 0;
};

// Registers the class of the station windows, ANSI or Unicode.
bool RegisterStationWindowClass(HINSTANCE instance, bool unicode);

// A visible, top-level window of the registered class for the linked station, titled by the
// network. Characters posted to it as WM_CHAR go to the station, a Unicode window's turned back
// into the ANSI code page's bytes; its closing is reported to the network, and the last window to
// close ends the message loop.
HWND CreateStationWindow(HINSTANCE instance, StationWindowLink& link, const TileRect& place,
                         bool unicode);

}  // namespace stationsim
