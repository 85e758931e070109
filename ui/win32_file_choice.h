#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One list of chosen files in a dialog: its list box, its "Add..." button, which opens the
// system's open-file dialog (several files at once) in the choice's folder, and its "Remove"
// button; files dropped onto the dialog are added as if chosen. The files are the owner's: it
// takes or refuses each one, removes them and says how each row reads. Refusals are shown
// together in one warning.
class FileChoice {
 public:
  struct Controls {
    int list;
    int add;
    int remove;
  };
  struct Owner {
    // "" when the file was taken, else why not.
    std::function<std::string(const std::string& path)> add;
    std::function<void(std::size_t row)> remove;
    // A row per file, as the list shows them.
    std::function<std::vector<std::string>()> rows;
    // The row to choose after files were added; without it, the last.
    std::function<int()> rowAfterAdding;
    // After files were added or removed.
    std::function<void()> changed;
    // After another row was chosen in the list.
    std::function<void()> chosen;
  };

  // title is the open-file dialog's; filter as FileDialogFilter makes it.
  FileChoice(Controls controls, std::string title, std::string filter, Owner owner);

  // From the dialog's OnInitDialog.
  void Attach(HWND dialog) { m_dialog = dialog; }

  // The folder the open-file dialog opens in; with follow, it moves to the folder of the first
  // file of each addition.
  void OpenIn(std::string folder, bool follow);
  const std::string& Folder() const { return m_folder; }

  // A click on its buttons or a choice in its list; false for any other command.
  bool OnCommand(int id, int notification);
  void Add(const std::vector<std::string>& paths);
  // A WM_DROPFILES: the files of the drop, added unless the choice is disabled.
  void TakeDrop(WPARAM drop);

  void Enable(bool enabled);
  // Shows the owner's rows anew, the given one chosen (-1 for none).
  void Show(int selected);
  int Selected() const;

 private:
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  std::vector<std::string> ChooseFiles() const;
  void Remove();
  void Warn(const std::string& text) const;

  Controls m_controls;
  std::string m_title;
  std::string m_filter;
  Owner m_owner;
  HWND m_dialog = nullptr;
  std::string m_folder;
  bool m_follow = false;
  bool m_enabled = true;
};
