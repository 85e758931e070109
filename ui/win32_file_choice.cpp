/*
 * Runs a list box with its add and remove buttons over files that the owner keeps. Button clicks,
 * drops and direct calls end in Add or Remove, which change the owner's files through its
 * callbacks, refill the list from its rows and then report the change. The list box holds no state
 * of its own beyond the selection, and the dialog must be attached before the controls are used.
 */
#include "ui/win32_file_choice.h"

#include <cderr.h>
#include <commdlg.h>

#include <utility>

#include "base/file_path.h"
#include "ui/chosen_files.h"
#include "ui/win32_controls.h"
#include "ui/win32_dropped_files.h"

namespace {

constexpr std::size_t kNamesBuffer = 64 * 1024;

}  // namespace

FileChoice::FileChoice(Controls controls, std::string title, std::string filter, Owner owner)
    : m_controls(controls),
      m_title(std::move(title)),
      m_filter(std::move(filter)),
      m_owner(std::move(owner)) {}

void FileChoice::OpenIn(std::string folder, bool follow) {
  m_folder = std::move(folder);
  m_follow = follow;
}

bool FileChoice::OnCommand(int id, int notification) {
  if (id == m_controls.add && notification == BN_CLICKED) {
    Add(ChooseFiles());
  } else if (id == m_controls.remove && notification == BN_CLICKED) {
    Remove();
  } else if (id == m_controls.list && notification == LBN_SELCHANGE) {
    // The selection decides whether the remove button is enabled, so it is worked out again.
    Enable(m_enabled);
    if (m_owner.chosen) m_owner.chosen();
  } else {
    return false;
  }
  return true;
}

// The warning comes last because its box waits for the user; by then the list and the owner are up
// to date.
void FileChoice::Add(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  std::string refused;
  for (const std::string& path : paths) {
    if (const std::string why = m_owner.add(path); !why.empty()) {
      refused += (refused.empty() ? "" : "\n") + why;
    }
  }
  if (m_follow) m_folder = FolderOfFile(paths.front());
  // Three rows select index 2; no rows give -1, which selects nothing.
  Show(m_owner.rowAfterAdding ? m_owner.rowAfterAdding()
                              : static_cast<int>(m_owner.rows().size()) - 1);
  if (m_owner.changed) m_owner.changed();
  if (!refused.empty()) Warn(refused);
}

void FileChoice::TakeDrop(WPARAM drop) {
  // Taken whatever happens next: the drop's memory is freed with it.
  const std::vector<std::string> files = TakeDroppedFiles(drop);
  if (m_enabled) Add(files);
}

void FileChoice::Remove() {
  const int row = Selected();
  if (row < 0) return;
  m_owner.remove(static_cast<std::size_t>(row));
  // The rows are counted after the removal, so the new selection is chosen from what is left.
  Show(RowAfterRemoval(row, m_owner.rows().size()));
  if (m_owner.changed) m_owner.changed();
}

void FileChoice::Enable(bool enabled) {
  m_enabled = enabled;
  EnableControl(Item(m_controls.list), enabled);
  EnableControl(Item(m_controls.add), enabled);
  EnableControl(Item(m_controls.remove), enabled && Selected() >= 0);
}

void FileChoice::Show(int selected) {
  HWND list = Item(m_controls.list);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : m_owner.rows()) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  // Setting the selection by message sends no LBN_SELCHANGE, so the buttons are updated here and
  // chosen is not called.
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  Enable(m_enabled);
}

int FileChoice::Selected() const {
  return static_cast<int>(SendMessageA(Item(m_controls.list), LB_GETCURSEL, 0, 0));
}

// The files chosen in the system's open-file dialog; none when it was cancelled.
std::vector<std::string> FileChoice::ChooseFiles() const {
  // A folder that is not there is left to the dialog, which may say so otherwise.
  const DWORD folder =
      m_folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_folder.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would accept a missing
  // folder.
  const bool exists = folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY) != 0;
  std::string buffer = FileDialogBuffer(exists ? m_folder : "", kNamesBuffer);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = m_dialog;
  dialog.lpstrFilter = m_filter.c_str();
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = m_folder.empty() ? nullptr : m_folder.c_str();
  dialog.lpstrTitle = m_title.c_str();
  // OFN_NOCHANGEDIR keeps the process's current directory, which browsing could otherwise change.
  dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                 OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) {
    // Cancelling also returns FALSE, but with an extended error of 0, so it passes without a
    // warning.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
      Warn("Too many files at once; please add them in parts.");
    }
    return {};
  }
  return SplitChosenFiles(buffer);
}

void FileChoice::Warn(const std::string& text) const {
  char caption[128] = {};
  GetWindowTextA(m_dialog, caption, sizeof caption);
  MessageBoxA(m_dialog, text.c_str(), caption, MB_OK | MB_ICONWARNING);
}
