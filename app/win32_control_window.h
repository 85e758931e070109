#pragma once

#include <windows.h>

#include <string>

#include "settings/settings_store.h"
#include "ui/command_line.h"

// The control window as the app runs it: CVorkapleDlg in the program, a fake in tests.
class ControlWindow {
 public:
  virtual ~ControlWindow() = default;
  // Runs the window until it ends; returns what the dialog's run returns: IDCANCEL once closed,
  // -1 when it could not open.
  virtual INT_PTR Run(SettingsStore& settings, const std::string& databasesDir,
                      const std::string& journalDir, CommandLine commandLine) = 0;
  // After Run: the exit status the window chose, and why it could not open.
  virtual int ExitStatus() const = 0;
  virtual std::string OpenFailure() const = 0;
};

class DialogControlWindow final : public ControlWindow {
 public:
  INT_PTR Run(SettingsStore& settings, const std::string& databasesDir,
              const std::string& journalDir, CommandLine commandLine) override;
  int ExitStatus() const override { return m_exitStatus; }
  std::string OpenFailure() const override { return m_openFailure; }

 private:
  int m_exitStatus = 0;
  std::string m_openFailure;
};

// Where a start that failed is told: a box for a person, the standard error for a script, and a
// log that support can ask for.
class StartNotices {
 public:
  virtual ~StartNotices() = default;
  virtual void ShowBox(const std::string& text) = 0;
  virtual void WriteError(const std::string& text) = 0;
  // A line with the UTC time into the log file (none while the data folder is not known), and
  // into the debug output.
  virtual void Log(const std::string& file, const std::string& text) = 0;
};

class Win32StartNotices final : public StartNotices {
 public:
  void ShowBox(const std::string& text) override;
  void WriteError(const std::string& text) override;
  void Log(const std::string& file, const std::string& text) override;
};
