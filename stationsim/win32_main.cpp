// stationsim: a network of contest-logger stations on one desktop, one window each, for trying
// and testing the tool that types into them. See README.md and --help.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stationsim/adif_log.h"
#include "stationsim/network.h"
#include "stationsim/options.h"
#include "stationsim/record.h"
#include "stationsim/tiling.h"
#include "stationsim/win32_station_window.h"

namespace stationsim {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArgument = 2;

// Posted to the main thread to close every window, as the close-after timer does.
constexpr UINT kCloseAllMessage = WM_APP + 1;
constexpr int kFontHeight = 12;
constexpr DWORD kConsoleCloseWaitMs = 4000;

DWORD g_mainThread = 0;
HANDLE g_finished = nullptr;

// Ctrl+C, Ctrl+Break or the console closing: the windows close in order, so that the record
// gets every station's closing and the total.
BOOL WINAPI OnConsoleControl(DWORD event) {
  PostThreadMessageA(g_mainThread, kCloseAllMessage, 0, 0);
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    // The system ends the process when this returns; give the main thread the time to finish.
    WaitForSingleObject(g_finished, kConsoleCloseWaitMs);
  }
  return TRUE;
}

void CloseAll(const std::vector<HWND>& windows) {
  for (HWND window : windows) {
    if (IsWindow(window)) {
      DestroyWindow(window);
    }
  }
}

void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// A thread timer that wakes the message loop when the network's next synced contact is due.
class SyncTimer {
 public:
  ~SyncTimer() { Kill(); }

  UINT_PTR Id() const { return m_id; }

  // Sets the timer for dueMs, or none; forced after it has fired, since a thread timer repeats.
  void Arm(std::optional<std::int64_t> dueMs, std::int64_t nowMs, bool force = false) {
    if (dueMs == m_dueMs && !force) {
      return;
    }
    Kill();
    m_dueMs = dueMs;
    if (dueMs) {
      m_id = SetTimer(nullptr, 0, static_cast<UINT>(std::max<std::int64_t>(*dueMs - nowMs, 0)),
                      nullptr);
    }
  }

 private:
  void Kill() {
    if (m_id != 0) {
      KillTimer(nullptr, m_id);
      m_id = 0;
    }
    m_dueMs.reset();
  }

  UINT_PTR m_id = 0;
  std::optional<std::int64_t> m_dueMs;
};

std::int64_t UtcNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Run(const Options& options) {
  std::string error;
  std::unique_ptr<RecordFile> record;
  if (!options.recordPath.empty()) {
    record = RecordFile::Create(options.recordPath, error);
    if (!record) {
      Print(stderr, "stationsim: " + error + "\n");
      return kExitFailed;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  const std::int64_t utcStartMs = UtcNowMs();
  if (record) {
    record->Write(ClockLine(utcStartMs));
  }
  StationNetwork network(options, [&record](const std::string& line) {
    if (record) {
      record->Write(line);
    }
  });
  // A folder or file that cannot be made is reported at the end, as a failed write is.
  AdifLogFiles adifLogs(utcStartMs, options.adifExchange);
  if (!options.adifFolder.empty()) {
    adifLogs.Open(options.adifFolder, network);
    network.SetLogSink(&adifLogs);
  }

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  StationWindowShared shared;
  shared.network = &network;
  shared.elapsedMs = [start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  };
  shared.clockStartMs = utcStartMs % (24LL * 60 * 60 * 1000);
  shared.font = CreateFontA(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            FIXED_PITCH | FF_MODERN, "Courier New");

  if (!RegisterStationWindowClass(instance, options.unicode)) {
    Print(stderr, "stationsim: cannot register the window class\n");
    return kExitFailed;
  }
  RECT workArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  const std::vector<TileRect> places =
      TileWindows(static_cast<int>(network.Size()),
                  {workArea.left, workArea.top, workArea.right - workArea.left,
                   workArea.bottom - workArea.top});

  std::vector<StationWindowLink> links(network.Size());
  std::vector<HWND> windows;
  bool created = true;
  for (std::size_t index = 0; index < network.Size() && created; ++index) {
    links[index] = {&shared, index};
    const HWND window = CreateStationWindow(instance, links[index], places[index], options.unicode);
    created = window != nullptr;
    if (created) {
      windows.push_back(window);
      network.Open(index, shared.elapsedMs());
    }
  }

  // A synced contact shows in the window of the station that logged it.
  network.SetSyncedListener([&windows](std::size_t index) {
    if (index < windows.size()) {
      InvalidateRect(windows[index], nullptr, FALSE);
    }
  });

  int status = kExitDone;
  if (created) {
    network.MarkReady(shared.elapsedMs());
    Print(stdout, "stationsim: " + std::to_string(network.Size()) + " stations ready\n");
  } else {
    Print(stderr, "stationsim: cannot create the station windows\n");
    status = kExitFailed;
    CloseAll(windows);
  }

  UINT_PTR closeTimer = 0;
  if (created && options.closeAfterMs > 0) {
    closeTimer = SetTimer(nullptr, 0, static_cast<UINT>(options.closeAfterMs), nullptr);
  }
  SyncTimer syncTimer;
  MSG message;
  // A Unicode program takes its messages in their Unicode form.
  const auto getMessage = options.unicode ? GetMessageW : GetMessageA;
  const auto dispatchMessage = options.unicode ? DispatchMessageW : DispatchMessageA;
  while (network.OpenCount() > 0 && getMessage(&message, nullptr, 0, 0) > 0) {
    const bool closeAll =
        message.hwnd == nullptr && ((message.message == WM_TIMER && message.wParam == closeTimer) ||
                                    message.message == kCloseAllMessage);
    const bool syncDue = message.hwnd == nullptr && message.message == WM_TIMER &&
                         message.wParam == syncTimer.Id() && syncTimer.Id() != 0;
    if (closeAll) {
      CloseAll(windows);
    } else if (syncDue) {
      network.Deliver(shared.elapsedMs());
    } else {
      TranslateMessage(&message);
      dispatchMessage(&message);
    }
    syncTimer.Arm(network.NextDeliveryMs(), shared.elapsedMs(), syncDue);
  }
  if (closeTimer != 0) {
    KillTimer(nullptr, closeTimer);
  }
  // A failure inside a window's handling leaves windows open; they close here, recorded.
  CloseAll(windows);

  const std::int64_t endMs = shared.elapsedMs();
  network.Finish(endMs);
  Print(stdout, SummaryText(network, endMs));
  if (!adifLogs.Error().empty()) {
    Print(stderr, "stationsim: " + adifLogs.Error() + "\n");
    status = kExitFailed;
  }
  if (record && record->Failed()) {
    Print(stderr, "stationsim: writing the record '" + options.recordPath + "' failed\n");
    status = kExitFailed;
  }
  DeleteObject(shared.font);
  return status;
}

}  // namespace
}  // namespace stationsim

int main(int argc, char** argv) {
  using namespace stationsim;
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    Print(stderr, "stationsim: " + error + "\nTry 'stationsim --help'.\n");
    return kExitBadArgument;
  }
  if (options.help) {
    Print(stdout, UsageText());
    return kExitDone;
  }
  g_mainThread = GetCurrentThreadId();
  g_finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  const int status = Run(options);
  SetEvent(g_finished);
  return status;
}
