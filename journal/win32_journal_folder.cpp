/*
 * Gives NewestRunJournal what it needs of Windows: the names of a folder's .csv files and a way to
 * read a file's first bytes. The names carry no folder; NewestRunJournal puts it in front before
 * it calls ReadHead.
 */
#include "journal/win32_journal_folder.h"

#include <windows.h>

#include <vector>

namespace {

// Enough for the header and a start line with the longest command line Windows passes.
constexpr DWORD kHeadBytes = 64 * 1024;

std::vector<std::string> CsvFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*.csv").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first entry, so it is used before the next is asked
  // for.
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::optional<std::string> ReadHead(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string head(kHeadBytes, '\0');
  DWORD read = 0;
  const BOOL done = ReadFile(file, head.data(), kHeadBytes, &read, nullptr);
  CloseHandle(file);
  if (!done) return std::nullopt;
  // A file of 300 bytes gives 300 characters, without the zeros after them; an empty file gives an
  // empty text, not nullopt.
  head.resize(read);
  return head;
}

}  // namespace

std::optional<FoundJournal> FindNewestRunJournal(const std::string& folder) {
  return NewestRunJournal(folder, CsvFileNames(folder), ReadHead);
}
