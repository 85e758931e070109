#pragma once

#include <string>
#include <string_view>
#include <vector>

// The process: finds and makes the data folders, fixes the settings path, and runs the control
// window until it closes.
class CVorkapleApp {
 public:
  // Runs the whole program on its arguments (without the program's name); returns when the
  // control window, or the list of arguments that --help asks for, has closed. Always false:
  // there is no message loop after the window.
  bool InitInstance(const std::vector<std::string_view>& args);

  std::string m_strIniPath;
  std::string m_strExeDir;
  std::string m_strCfgDir;
  std::string m_strDatabasesDir;
  std::string m_journalDir;
  int m_exitStatus = 0;  // the process's, once InitInstance has returned

 private:
  std::string FindDataRoot();
};
