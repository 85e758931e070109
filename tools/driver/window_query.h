#pragma once

// Questions to the windows of other processes, each answered within a few seconds even when the
// owner is busy.

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// Sends a message that asks a window for something; false when it did not answer in time.
bool SendQuery(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result);

// The top-level windows of one process with a given title (any title when empty), in z-order.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& title);

// The text of any window.
std::string TextOf(HWND window);

}  // namespace driver
