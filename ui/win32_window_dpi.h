#pragma once

#include <windows.h>

// The scale (pixels per inch) the window is drawn at: its monitor's where the system can tell it
// (Windows 10 1607 on), else the system's.
int WindowDpi(HWND window);
