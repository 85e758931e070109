#pragma once

#include <windows.h>

// Gives the window a size of at most its monitor's work area but at least smallest, and centres it
// on that work area; a window larger than the work area keeps its caption on it.
void CentreOnWorkArea(HWND window, SIZE size, SIZE smallest);
