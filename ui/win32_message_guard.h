#pragma once

#include <windows.h>

// Whether a window takes a message; one it refuses is answered 0 without reaching it.
using MessageFilter = bool (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts takes in front of a window's procedure, until the window is destroyed; a window guarded
// already gets takes in place of its filter. The window's own procedure is kept in this process,
// so a message costs no look-up in the window system (the common controls' subclassing asks the
// server for a window property on every message).
void GuardWindow(HWND window, MessageFilter takes);
