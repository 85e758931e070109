#pragma once

#include <windows.h>

#include <cstddef>

// Guards a list view and its header until they are destroyed, for any number of list views. A
// list view is driven with private messages, which our dialog layer makes every template control
// ignore; this guard takes those sent by the control's own thread, answers the read-only queries
// a screen reader sends from another program when every buffer they name lies in committed
// read-write private memory of this process (as a reader places it with VirtualAllocEx), and
// answers 0 to any other private message, sent or posted.
void GuardListView(HWND listView);

// True when size bytes at address are committed, private memory of this process that can be
// read, and written too when asked.
bool IsPrivateMemory(const void* address, std::size_t size, bool writable);
