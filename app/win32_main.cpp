#include <windows.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/win32_control_window.h"
#include "app/win32_vorkaple_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The runtime's split of the command line, quotes and all, without the program's name.
  std::vector<std::string_view> args;
  for (int at = 1; at < __argc && __argv != nullptr; ++at) {
    if (__argv[at] != nullptr) args.emplace_back(__argv[at]);
  }
  DialogControlWindow window;
  Win32StartNotices notices;
  CVorkapleApp app(window, notices);
  app.InitInstance(args);
  return app.m_exitStatus;
}
