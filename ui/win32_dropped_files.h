#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The files of a WM_DROPFILES, whose wParam is the drop's handle. Any program can post the message
// with any number, so the handle is taken only when it is a memory block of this process that
// holds a whole file list; it is then freed. Wide names are turned into the ANSI code page's.
std::vector<std::string> TakeDroppedFiles(WPARAM drop);
