#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The portable side of a list of chosen files (FileChoice): what the system's open-file dialog is
// handed and hands back, and the row chosen after a removal.

// The files the open-file dialog hands back when several may be chosen: one full path
// ("C:\logs\STN1.adi\0\0"), or the folder followed by the names in it
// ("C:\logs\0STN1.adi\0STN2.adi\0\0"). A name that is a full path itself stays as it is.
std::vector<std::string> SplitChosenFiles(std::string_view buffer);

// A kind of file the dialog offers: {"ADIF logs", "*.adi;*.adif"}.
struct FileKind {
  std::string_view name;
  std::string_view patterns;
};

// The dialog's filter: "ADIF logs (*.adi;*.adif)\0*.adi;*.adif\0" for each kind, then all files,
// and the second NUL that ends the list.
std::string FileDialogFilter(std::span<const FileKind> kinds);

// The dialog's file-name buffer of size characters, holding the folder with a separator at its
// end: a path there opens the dialog in that folder, whichever folder it showed last. Empty (all
// NULs) for no folder or one that does not leave room for a name.
std::string FileDialogBuffer(std::string_view folder, std::size_t size);

// The row to choose once row removed is gone and rows are left: the one that took its place,
// else the last; -1 when none is left.
int RowAfterRemoval(int removed, std::size_t rows);
