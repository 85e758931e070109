#pragma once

#include <windows.h>

#include <string>

#include "ui/win32_controls.h"
#include "ui/win32_data_exchange.h"

// A modal dialog built from a dialog template, with the little that the control window needs of a
// dialog framework: one dialog procedure that dispatches to virtual handlers, and a form data
// exchange with validation (UpdateData). No exception leaves the dialog procedure, and the controls
// ignore the private messages of other programs.
class Dialog {
 public:
  explicit Dialog(int templateId);
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog until EndDialog, the owner (if any) disabled meanwhile; returns the value
  // given to it, or -1 when the window could not be made or set up, OpenFailure saying why.
  INT_PTR DoModal(HWND owner = nullptr);
  const std::string& OpenFailure() const { return m_openFailure; }

  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

  bool IsChecked(int id) const { return ::IsChecked(Item(id)); }
  void EnableItem(int id, bool enabled) const { ::EnableControl(Item(id), enabled); }

  // Writes every field into its control (false), or reads and validates every control into its
  // field (true). A failed validation has shown its message, focused the control at fault and
  // left the fields after it unchanged; the result is then false.
  bool UpdateData(bool saveAndValidate);

  // From now on a failed validation hands its message to report instead of showing a box that
  // would wait for a person.
  void ReportValidationTo(ValidationReport report) { m_validationReport = std::move(report); }

 protected:
  // The dialog's own initialisation after the default one (centring on its monitor's work area, a
  // first form write). Returns true to put the focus on the first tab stop.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange) = 0;

  // A WM_COMMAND from a control or from the Enter and Escape keys (IDOK, IDCANCEL).
  virtual void OnCommand(int id, int notification);
  virtual void OnOK();
  virtual void OnCancel();

  // Any other message. Returns true when handled, with the result in result.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // True when a message must wait: it is posted to the window again and handled as if new, after
  // whatever runs now. For a handler whose pauses answer messages sent by others meanwhile.
  virtual bool Defers(UINT message, WPARAM wParam, LPARAM lParam) const;

  void EndDialog(INT_PTR result);
  // From OnInitDialog: the window ends before it shows, and DoModal returns -1.
  void FailToOpen(std::string reason);

  HWND m_hWnd = nullptr;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void CenterOnMonitor();

  int m_templateId;
  ValidationReport m_validationReport;
  bool m_exchanging = false;  // notifications from the controls are ignored meanwhile
  std::string m_openFailure;
};
