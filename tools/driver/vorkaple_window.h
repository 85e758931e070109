#pragma once

// Vorkaple as a user meets it: the program started, its control window clicked and typed into
// with posted messages, and read back.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/driver/process.h"
#include "tools/driver/wait.h"

namespace driver {

// One running Vorkaple and its control window.
class Vorkaple {
 public:
  // program: the path of Vorkaple.exe, a Windows path or one of the build machine.
  explicit Vorkaple(std::string program) : m_program(std::move(program)) {}
  ~Vorkaple();
  Vorkaple(const Vorkaple&) = delete;
  Vorkaple& operator=(const Vorkaple&) = delete;

  // Starts the program with its arguments and waits for its control window.
  bool Start(const std::string& arguments = "");

  HWND Window() const { return m_window; }
  HWND Control(int id) const { return GetDlgItem(m_window, id); }
  ChildProcess& Process() { return m_process; }

  // A mouse click on a button or check box.
  void Click(int id);
  // Replaces an edit box's text, as a paste would.
  void SetText(int id, const std::string& text);
  // Types text into a control key by key.
  void Type(int id, const std::string& text);
  // Presses a key (VK_RETURN, VK_ESCAPE) while the control has the focus.
  void PressKey(int id, UINT virtualKey);
  // Chooses an item of the rate list, as a user does.
  void SelectRate(int index);
  // Asks the window to close, as its close box does.
  void CloseBox();

  std::string Text(int id) const;
  bool Enabled(int id) const;
  bool Checked(int id) const;
  int RateSelection() const;

  std::vector<std::string> LogLines() const;
  bool WaitForLogLine(const std::string& line, Duration timeout = 10s) const;
  // Index of the first log line equal to line at or after from, or -1.
  int FindLogLine(const std::string& line, int from = 0) const;

  // The validation message box the window shows, if any, and its OK button.
  std::optional<std::string> MessageBoxText() const;
  bool WaitForMessageBox(std::string& text, Duration timeout = 10s) const;
  void DismissMessageBox();

  // Waits until the window has handled every message posted to it so far.
  bool Settle(Duration timeout = 20s) const;

  bool WaitForExit(Duration timeout = 20s);
  // Closes the window, as its close box does, if the program still runs; true once it has exited
  // (at once when it had already).
  bool CloseIfRunning(Duration timeout = 30s);

 private:
  HWND FindMessageBox() const;

  std::string m_program;
  ChildProcess m_process;
  HWND m_window = nullptr;
};

}  // namespace driver
