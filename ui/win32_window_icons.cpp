#include "ui/win32_window_icons.h"

#include "ui/win32_window_dpi.h"

namespace {

// A system metric at the window's DPI where the system can tell it (Windows 10 1607 on), else at
// the system's DPI. Looked up at run time because the build targets older headers.
int MetricForWindow(HWND window, int metric) {
  using MetricForDpi = int(WINAPI*)(int, UINT);
  const auto metricForDpi = reinterpret_cast<MetricForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
  if (metricForDpi != nullptr) {
    return metricForDpi(metric, static_cast<UINT>(WindowDpi(window)));
  }
  return GetSystemMetrics(metric);
}

HICON LoadAtSize(int iconId, int width, int height) {
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId),
                                       IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

}  // namespace

WindowIcons::~WindowIcons() { Release(); }

void WindowIcons::Apply(HWND window) {
  HICON large =
      LoadAtSize(m_iconId, MetricForWindow(window, SM_CXICON), MetricForWindow(window, SM_CYICON));
  HICON small = LoadAtSize(m_iconId, MetricForWindow(window, SM_CXSMICON),
                           MetricForWindow(window, SM_CYSMICON));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // The window no longer holds the old ones.
  Release();
  m_large = large;
  m_small = small;
}

void WindowIcons::PaintMinimized(HWND window) const {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  SendMessageA(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(window, &client);
  const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, m_large);
  EndPaint(window, &paint);
}

void WindowIcons::Release() {
  if (m_large != nullptr) DestroyIcon(m_large);
  if (m_small != nullptr) DestroyIcon(m_small);
  m_large = m_small = nullptr;
}
