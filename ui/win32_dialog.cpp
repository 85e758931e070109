#include "ui/win32_dialog.h"

#include <commctrl.h>

#include <exception>
#include <string>
#include <utility>

#include "ui/win32_data_exchange.h"
#include "ui/win32_message_guard.h"
#include "ui/win32_work_area.h"

namespace {

// The private messages of the controls (WM_USER up to the application range's end). The common
// controls take some of them with pointers (image lists, cue banners, split buttons), and any
// program can post or send them to our windows with any number in lParam; nothing of ours uses
// them, so each control answers them 0 and ignores them.
constexpr UINT kFirstPrivateMessage = WM_USER;
constexpr UINT kLastPrivateMessage = 0xBFFF;

bool TakesPublicMessages(HWND /*control*/, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return message < kFirstPrivateMessage || message > kLastPrivateMessage;
}

}  // namespace

Dialog::Dialog(int templateId) : m_templateId(templateId) {}

INT_PTR Dialog::DoModal(HWND owner) {
  m_openFailure.clear();
  SetLastError(ERROR_SUCCESS);
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId),
                                         owner, DialogProc, reinterpret_cast<LPARAM>(this));
  if (result == -1 && m_openFailure.empty()) {
    m_openFailure = "the window or one of its controls could not be made (error " +
                    std::to_string(GetLastError()) + ")";
  }
  return result;
}

bool Dialog::UpdateData(bool saveAndValidate) {
  const bool wasExchanging = m_exchanging;
  m_exchanging = true;
  DataExchange exchange(m_hWnd, saveAndValidate, m_validationReport);
  DoDataExchange(exchange);
  m_exchanging = wasExchanging;
  return !exchange.Failed();
}

bool Dialog::OnInitDialog() {
  CenterOnMonitor();
  UpdateData(false);
  return true;
}

void Dialog::OnCommand(int id, int /*notification*/) {
  if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool Dialog::Defers(UINT, WPARAM, LPARAM) const { return false; }

void Dialog::EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

void Dialog::FailToOpen(std::string reason) {
  m_openFailure = std::move(reason);
  ::EndDialog(m_hWnd, -1);
}

void Dialog::CenterOnMonitor() {
  RECT window;
  GetWindowRect(m_hWnd, &window);
  const SIZE size{window.right - window.left, window.bottom - window.top};
  CentreOnWorkArea(m_hWnd, size, size);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    reinterpret_cast<Dialog*>(lParam)->m_hWnd = window;
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (dialog == nullptr) {
    return FALSE;
  }
  // Nothing of ours throws on purpose; an allocation failure must still not unwind through the
  // window system. A window whose set-up was cut short does not open.
  try {
    return dialog->Dispatch(message, wParam, lParam);
  } catch (const std::exception& failure) {
    if (message == WM_INITDIALOG)
      dialog->FailToOpen(std::string("its set-up failed: ") + failure.what());
    return FALSE;
  } catch (...) {
    if (message == WM_INITDIALOG) dialog->FailToOpen("its set-up failed");
    return FALSE;
  }
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool fromControl = message == WM_COMMAND && lParam != 0;
  if (fromControl && m_exchanging) {
    return TRUE;
  }
  if (Defers(message, wParam, lParam)) {
    PostMessageA(m_hWnd, message, wParam, lParam);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      EnumChildWindows(
          m_hWnd,
          [](HWND control, LPARAM) {
            GuardWindow(control, TakesPublicMessages);
            return TRUE;
          },
          0);
      return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: {
      LRESULT result = 0;
      if (!OnMessage(message, wParam, lParam, result)) {
        return FALSE;
      }
      if (message == WM_QUERYDRAGICON) {
        return static_cast<INT_PTR>(result);  // answered directly, not through DWLP_MSGRESULT
      }
      SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
      return TRUE;
    }
  }
}
