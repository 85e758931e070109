#pragma once

#include <string>

// The process: finds and makes the data folders, fixes the settings path, and runs the control
// window until it closes.
class CVorkapleApp {
 public:
  // Runs the whole program; returns when the control window has closed. Always false: there is
  // no message loop after the window.
  bool InitInstance();

  std::string m_strIniPath;
  std::string m_strExeDir;
  std::string m_strCfgDir;
  std::string m_strDatabasesDir;
  std::string m_journalDir;

 private:
  std::string FindDataRoot();
};
