#include "tools/driver/check_window.h"

#include <array>
#include <string_view>

#include "tools/driver/window_query.h"
#include "ui/resource_ids.h"

namespace driver {

namespace {

// The file-name box of the system's open-file dialog: the edit of the combo box cmb13, which may
// sit inside an extended combo box of the same id, or the edit edt1 of older templates.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kLookIn = 0x471;  // cmb2

HWND FileNameBox(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM into) {
        std::array<char, 16> name{};
        GetClassNameA(child, name.data(), static_cast<int>(name.size()));
        const int id = GetDlgCtrlID(child);
        if (std::string_view(name.data()) != "Edit" ||
            (id != kFileNameCombo && id != kFileNameEdit)) {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(into) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

bool CheckLogsWindow::WaitForIt(Duration timeout) {
  return WaitUntil(
      [this] {
        for (HWND window : TopLevelWindows(m_processId, "Check logs")) {
          if (GetDlgItem(window, IDC_CHECK_RUN) != nullptr && IsWindowVisible(window)) {
            m_window = window;
            return true;
          }
        }
        return false;
      },
      timeout);
}

bool CheckLogsWindow::WaitUntilClosed(Duration timeout) const {
  return WaitUntil([this] { return IsWindow(m_window) == FALSE; }, timeout);
}

void CheckLogsWindow::Click(int id) const { PostMessageA(Control(id), BM_CLICK, 0, 0); }

std::string CheckLogsWindow::Text(int id) const { return TextOf(Control(id)); }

bool CheckLogsWindow::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

HWND CheckLogsWindow::FileDialog(const std::string& title) const {
  for (HWND window : TopLevelWindows(m_processId, title)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

bool CheckLogsWindow::TypeIntoFileDialog(const std::string& title, const std::string& text,
                                         Duration timeout) const {
  HWND box = nullptr;
  const bool shown = WaitUntil(
      [&] {
        HWND dialog = FileDialog(title);
        if (dialog == nullptr) return false;
        box = FileNameBox(dialog);
        return box != nullptr && IsWindowVisible(box);
      },
      timeout);
  if (!shown) return false;
  DWORD_PTR result = 0;
  SendQuery(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), result);
  // Enter in the box is the dialog's default button, Open. The box sits in an extended combo box,
  // which takes a posted Enter as the end of an edit only, so the dialog's Open is pressed.
  HWND dialog = FileDialog(title);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return true;
}

std::string CheckLogsWindow::FileDialogFolder(const std::string& title) const {
  HWND dialog = FileDialog(title);
  return dialog == nullptr ? "" : TextOf(GetDlgItem(dialog, kLookIn));
}

bool CheckLogsWindow::WaitForFileDialogToClose(const std::string& title, Duration timeout) const {
  return WaitUntil([&] { return FileDialog(title) == nullptr; }, timeout);
}

bool CheckLogsWindow::WaitForCheck(Duration timeout) const {
  return WaitUntil([this] { return Enabled(IDC_CHECK_RUN) && Text(IDCANCEL) == "Close"; }, timeout);
}

std::optional<BoardTexts> CheckLogsWindow::Result(int columns) const {
  const BoardReader reader(Control(IDC_CHECK_RESULT), m_processId);
  return reader.Read(columns);
}

}  // namespace driver
