#pragma once

// Vorkaple's "Check logs" dialog as a user meets it: found among the program's windows, clicked
// with posted messages, the system's open-file dialog it opens typed into, and its result list
// read as a screen reader reads it.

#include <windows.h>

#include <optional>
#include <string>

#include "tools/driver/board_reader.h"
#include "tools/driver/wait.h"

namespace driver {

class CheckLogsWindow {
 public:
  explicit CheckLogsWindow(DWORD processId) : m_processId(processId) {}

  // Waits for the dialog to open.
  bool WaitForIt(Duration timeout = 20s);
  bool WaitUntilClosed(Duration timeout = 20s) const;

  HWND Window() const { return m_window; }
  HWND Control(int id) const { return GetDlgItem(m_window, id); }
  void Click(int id) const;
  std::string Text(int id) const;
  bool Enabled(int id) const;

  // In the open-file dialog with the given title: types text into its file-name box and presses
  // Open. False when no such dialog appeared.
  bool TypeIntoFileDialog(const std::string& title, const std::string& text,
                          Duration timeout = 20s) const;
  // The folder an open-file dialog shows, as its "Look in" box names it; empty without the dialog.
  std::string FileDialogFolder(const std::string& title) const;
  // Waits until no open-file dialog with the title is shown.
  bool WaitForFileDialogToClose(const std::string& title, Duration timeout = 20s) const;

  // Waits until a check that was started has ended: Check can be pressed again.
  bool WaitForCheck(Duration timeout) const;

  // The result list's texts, a row per log.
  std::optional<BoardTexts> Result(int columns) const;

 private:
  HWND FileDialog(const std::string& title) const;

  DWORD m_processId;
  HWND m_window = nullptr;
};

}  // namespace driver
