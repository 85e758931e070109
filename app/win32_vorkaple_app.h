#pragma once

#include <string>
#include <string_view>
#include <vector>

class ControlWindow;
class StartNotices;

// The process: finds and makes the data folders, fixes the settings path, and runs the control
// window until it closes. A window that could not open or ended without being closed, and a
// failure before it, are never silent: a box says so, or with --exit the standard error and exit
// status 1, and a line goes into the start-up log of the data folder.
class CVorkapleApp {
 public:
  CVorkapleApp(ControlWindow& window, StartNotices& notices)
      : m_window(window), m_notices(notices) {}

  // Runs the whole program on its arguments (without the program's name); returns when the
  // control window, or the list of arguments that --help asks for, has closed. Always false:
  // there is no message loop after the window.
  bool InitInstance(const std::vector<std::string_view>& args);

  std::string m_strIniPath;
  std::string m_strExeDir;
  std::string m_strCfgDir;
  std::string m_strDatabasesDir;
  std::string m_journalDir;
  std::string m_startLog;  // the start-up log, once the data folder is known
  int m_exitStatus = 0;    // the process's, once InitInstance has returned

 private:
  std::string FindDataRoot();
  void RunWindow(const std::vector<std::string_view>& args, bool& exitAsked);
  void ReportFailure(const std::string& text, bool exitAsked);

  ControlWindow& m_window;
  StartNotices& m_notices;
};
