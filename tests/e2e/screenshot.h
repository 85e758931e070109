#pragma once

// Pictures of the windows for the documentation, taken by the end-to-end tests only when
// VORKAPLE_SCREENSHOTS names a folder (tools/screenshots/window_at_scales.sh sets it).

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace e2e {

// Saves what the screen shows in a rectangle as a 24-bit BMP, "<name>.bmp" in the folder.
inline void SaveScreenshot(const RECT& rect, const std::string& name) {
  const char* folder = std::getenv("VORKAPLE_SCREENSHOTS");
  if (folder == nullptr || *folder == '\0') return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
  std::ofstream out(std::string(folder) + "\\" + name + ".bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

inline void SaveScreenshot(HWND window, const std::string& name) {
  RECT rect{};
  GetWindowRect(window, &rect);
  SaveScreenshot(rect, name);
}

// The part of the screen that every visible captioned window covers: Vorkaple beside the
// stations, without the empty desktop around them.
inline RECT WindowsOnScreen() {
  RECT all{};
  EnumWindows(
      [](HWND window, LPARAM union_) {
        if (IsWindowVisible(window) && !IsIconic(window) &&
            (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
          RECT rect{};
          GetWindowRect(window, &rect);
          RECT* sum = reinterpret_cast<RECT*>(union_);
          UnionRect(sum, sum, &rect);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&all, &all, &screen);
  return all;
}

}  // namespace e2e
