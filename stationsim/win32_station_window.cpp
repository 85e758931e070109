/*
 * Creates the station windows, feeds typed characters to the network and paints each station's
 * state. CreateStationWindow hands the link to the window system, StationWindowProc stores it in
 * the window at WM_NCCREATE, and Handle finds it there for later messages. A typed character goes
 * to the network first and then invalidates the window, so the next WM_PAINT draws the new state
 * through DescribeStation. The class has to be registered before a window is created, with the
 * same choice of ANSI or Unicode.
 */
#include "stationsim/win32_station_window.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "stationsim/display.h"

namespace stationsim {

namespace {

constexpr char kClassName[] = "StationSimLogger";
constexpr wchar_t kClassNameW[] = L"StationSimLogger";
constexpr int kMargin = 4;
constexpr std::size_t kLongestEntryShown = 200;

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kEntryBackground = RGB(255, 248, 200);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kStateText = RGB(0, 70, 140);
constexpr COLORREF kCountsText = RGB(90, 90, 90);
constexpr COLORREF kNoticeText = RGB(160, 40, 0);
constexpr COLORREF kRule = RGB(200, 200, 200);

// Null before WM_NCCREATE has stored the link and again after WM_DESTROY has cleared it.
StationWindowLink* LinkOf(HWND window) {
  return reinterpret_cast<StationWindowLink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

int TextWidth(HDC dc, std::string_view text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void DrawLine(HDC dc, const RECT& client, int top, int height, std::string_view text,
              COLORREF color) {
  RECT line{client.left + kMargin, top, client.right - kMargin, top + height};
  SetTextColor(dc, color);
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &line,
            DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
}

// The entry line keeps its end in view, where the typing happens.
void DrawEntry(HDC dc, const RECT& client, int top, int height, std::string_view entry) {
  Fill(dc, {client.left, top, client.right, top + height}, kEntryBackground);

  const int room = static_cast<int>(client.right - client.left) - 2 * kMargin - height / 2;
  // "> " and then a tilde where the front of a long line is left out.
  std::string shown(entry);
  bool cut = false;
  // Cutting to the last 200 bytes at once bounds the loop below, which measures the text again for
  // each byte it drops.
  if (shown.size() > kLongestEntryShown) {
    shown = "> ~" + shown.substr(shown.size() - kLongestEntryShown);
    cut = true;
  }
  // The first cut swaps three bytes for three, later ones swap four for three: "> ABCD" becomes ">
  // ~BCD", then "> ~CD". The size test ends the loop even when nothing fits.
  while (shown.size() > 4 && TextWidth(dc, shown) > room) {
    shown = "> ~" + shown.substr(cut ? 4 : 3);
    cut = true;
  }
  DrawLine(dc, client, top, height, shown, kText);

  const int caretX = client.left + kMargin + TextWidth(dc, shown) + 1;
  Fill(dc, {caretX, top + 2, caretX + 2, top + height - 2}, kText);
}

void Paint(HWND window, const StationWindowLink& link) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
  const HDC windowDc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  // Drawn off screen first, so that a window typed into several times a second does not flicker.
  const HDC dc = CreateCompatibleDC(windowDc);
  // Made from the window's DC, since a new memory DC holds a monochrome bitmap and one compatible
  // with it would have no colors. The sizes are kept at 1 or more for an empty client area.
  const HBITMAP bitmap =
      CreateCompatibleBitmap(windowDc, width > 0 ? width : 1, height > 0 ? height : 1);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const HGDIOBJ oldFont = SelectObject(dc, link.shared->font);
  SetBkMode(dc, TRANSPARENT);

  Fill(dc, client, kBackground);

  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The added 2 also keeps the division below from dividing by zero if no metrics were obtained.
  const int lineHeight = metrics.tmHeight + 2;
  // An upper bound, as the lines above the log take room too. With height 200 and lines of 15 this
  // asks for 13 lines; with a notice shown the log starts at 64 and the loop below draws 9.
  const int logLines = height / lineHeight;
  const StationDisplay display =
      DescribeStation(link.shared->network->At(link.index), link.shared->clockStartMs,
                      static_cast<std::size_t>(logLines > 0 ? logLines : 0));

  int top = 1;
  DrawLine(dc, client, top, lineHeight, display.state, kStateText);
  top += lineHeight;
  DrawEntry(dc, client, top, lineHeight, display.entry);
  top += lineHeight;
  DrawLine(dc, client, top, lineHeight, display.counts, kCountsText);
  top += lineHeight;
  if (!display.notice.empty()) {
    DrawLine(dc, client, top, lineHeight, display.notice, kNoticeText);
    top += lineHeight;
  }
  Fill(dc, {client.left + kMargin, top + 1, client.right - kMargin, top + 2}, kRule);
  top += 3;
  for (const std::string& line : display.log) {
    if (top + lineHeight > height) {
      break;
    }
    DrawLine(dc, client, top, lineHeight, line, kText);
    top += lineHeight;
  }

  BitBlt(windowDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while selected into a DC, so the old objects go back first. The
  // font is shared by all windows and stays.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EndPaint(window, &paint);
}

LRESULT Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                 : DefWindowProcA(window, message, wParam, lParam);
}

// The byte a typed character stands for. A Unicode window gets what was posted as ANSI converted
// from the ANSI code page; converting back gives the byte that was posted.
unsigned char TypedByte(HWND window, WPARAM wParam) {
  if (!IsWindowUnicode(window)) {
    return static_cast<unsigned char>(wParam);
  }
  const auto unit = static_cast<wchar_t>(wParam);
  // Stays '?' if the conversion writes no byte.
  char byte = '?';
  WideCharToMultiByte(CP_ACP, 0, &unit, 1, &byte, 1, nullptr, nullptr);
  return static_cast<unsigned char>(byte);
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StationWindowLink* link = LinkOf(window);
  // Windows sends some messages before WM_NCCREATE and after WM_DESTROY; with no station to act
  // on, they get the default handling.
  if (link == nullptr) {
    return Default(window, message, wParam, lParam);
  }
  StationNetwork& network = *link->shared->network;
  switch (message) {
    case WM_CHAR:
      if (network.Receive(link->index, TypedByte(window, wParam), link->shared->elapsedMs())) {
        // DestroyWindow runs the WM_DESTROY case below before it returns, so the link is already
        // cleared from the window by then.
        DestroyWindow(window);
      } else {
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_PAINT: Paint(window, *link); return 0;
    // Claims the background as erased: Paint covers the whole client area, and erasing first would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_DESTROY:
      network.Close(link->index, link->shared->elapsedMs());
      // Cleared only after the closing is reported, which needs the link. Later messages, such as
      // WM_NCDESTROY, then go to Default.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      if (network.OpenCount() == 0) {
        PostQuitMessage(0);
      }
      return 0;
    default: return Default(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK StationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // lpCreateParams is alike in the ANSI and the Unicode form.
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Stored before Handle runs, because creation sends further messages, WM_SIZE among them,
    // before CreateWindowEx returns. WM_NCCREATE itself still reaches Default, whose result lets
    // the creation go on.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  try {
    return Handle(window, message, wParam, lParam);
  } catch (const std::exception& failure) {
    // Nothing may unwind through the window system; the record holds all up to here.
    std::fprintf(stderr, "stationsim: %s\n", failure.what());
    // Ends the message loop in Run, which then closes the windows still open.
    PostQuitMessage(1);
    return 0;
  }
}

}  // namespace

bool RegisterStationWindowClass(HINSTANCE instance, bool unicode) {
  if (unicode) {
    // Registering through the W function is what makes IsWindowUnicode true for these windows, and
    // both Default and TypedByte choose by it.
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = StationWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
    windowClass.lpszClassName = kClassNameW;
    return RegisterClassW(&windowClass) != 0;
  }
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = StationWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kClassName;
  return RegisterClassA(&windowClass) != 0;
}

HWND CreateStationWindow(HINSTANCE instance, StationWindowLink& link, const TileRect& place,
                         bool unicode) {
  const std::string& title = link.shared->network->Title(link.index);
  constexpr DWORD kStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;
  if (unicode) {
    // One wide character per byte is room enough; a double-byte character needs fewer, so the
    // title is cut to the converted length below. A failed conversion gives 0 and an empty title.
    std::wstring wideTitle(title.size(), L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, title.data(), static_cast<int>(title.size()),
                                           wideTitle.data(), static_cast<int>(wideTitle.size()));
    wideTitle.resize(static_cast<std::size_t>(std::max(length, 0)));
    // The window keeps the address of link, not a copy, so the link must not move while the window
    // lives; Run sizes its vector of links before creating the first window.
    return CreateWindowExW(0, kClassNameW, wideTitle.c_str(), kStyle, place.x, place.y, place.width,
                           place.height, nullptr, nullptr, instance, &link);
  }
  return CreateWindowExA(0, kClassName, title.c_str(), kStyle, place.x, place.y, place.width,
                         place.height, nullptr, nullptr, instance, &link);
}

}  // namespace stationsim
