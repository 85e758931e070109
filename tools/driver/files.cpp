/*
 * Turns build machine paths into Windows ones and builds, fills, reads and clears Vorkaple's data
 * folders. The data paths start from DataFolders::Root(), which asks the platform again on each
 * call, so no path is kept between calls. A writer first makes its folder and then writes or
 * copies the file into it, so it also works right after Remove() has taken the whole tree away.
 */
#include "tools/driver/files.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <array>

#include "base/file_bytes.h"

namespace driver {

namespace {

// Works depth first, because RemoveDirectoryA takes only an empty directory.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Every directory lists itself and its parent; following them would recurse without end and
      // climb out of the tree.
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // DeleteFileA refuses a read-only file, so the attributes are reset first.
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(search, &found));
    // An open search can keep the directory from being removed, so it ends before the removal
    // below.
    FindClose(search);
  }
  // When path names a file, the search finds nothing, RemoveDirectoryA fails and DeleteFileA takes
  // it.
  if (!RemoveDirectoryA(path.c_str())) DeleteFileA(path.c_str());
}

// Makes the data root and one folder in it.
void MakeDataFolder(const std::string& name) {
  const std::string root = DataFolders::Root();
  // CreateDirectoryA makes one level at a time, so the root comes first, without its final
  // backslash. For a folder that exists the call just fails and leaves it as it is.
  CreateDirectoryA(root.substr(0, root.size() - 1).c_str(), nullptr);
  CreateDirectoryA((root + name).c_str(), nullptr);
}

}  // namespace

std::string WindowsPath(const std::string& path) {
  // "/tmp/a.txt" becomes "Z:\tmp\a.txt". A path without a leading slash comes back unchanged, so
  // converting twice does no harm.
  if (path.empty() || path[0] != '/') return path;
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

std::string QuotedWindowsPath(const std::string& path) {
  std::string quoted(1, '"');
  return quoted.append(WindowsPath(path)).append(1, '"');
}

std::string TempFilePath(const char* prefix) {
  std::array<char, MAX_PATH> folder{};
  std::array<char, MAX_PATH> file{};
  GetTempPathA(static_cast<DWORD>(folder.size()), folder.data());
  // With 0 as its number, GetTempFileNameA finds an unused name and creates the file, which
  // reserves the name. It uses at most three characters of prefix.
  GetTempFileNameA(folder.data(), prefix, 0, file.data());
  return file.data();
}

std::string DataFolders::Root() {
  std::array<char, MAX_PATH> folder{};
  SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder.data());
  return std::string(folder.data()) + "\\Tavrolin\\";
}

void DataFolders::Remove() {
  std::string root = Root();
  // RemoveTree adds its own backslash, so the final one goes.
  root.pop_back();
  RemoveTree(root);
}

void DataFolders::WriteDatabase(const std::vector<std::string>& lines) {
  std::string content;
  // The last line gets its CR LF too: "A", "B" gives "A\r\nB\r\n", and no lines give an empty
  // file.
  for (const std::string& line : lines) content += line + "\r\n";
  WriteDatabaseBytes(content);
}

void DataFolders::WriteDatabaseBytes(const std::string& bytes) {
  MakeDataFolder("databases");
  WriteFileBytes(DatabasePath(), bytes);
}

void DataFolders::CopyDatabase(const std::string& sourcePath) {
  MakeDataFolder("databases");
  // FALSE lets the copy replace a database already there.
  CopyFileA(WindowsPath(sourcePath).c_str(), DatabasePath().c_str(), FALSE);
}

void DataFolders::CopyCountryFile(const std::string& sourcePath) {
  MakeDataFolder("databases");
  CopyFileA(WindowsPath(sourcePath).c_str(), CountryFilePath().c_str(), FALSE);
}

void DataFolders::WriteIni(const std::string& text) {
  MakeDataFolder("cfg");
  WriteFileBytes(IniPath(), text);
}

std::optional<std::string> DataFolders::IniValue(const std::string& key, const char* section) {
  // The platform hands back this default for a missing key, which tells it apart from a key that
  // is present but empty.
  constexpr const char* kAbsent = "<no such key>";
  std::array<char, 1024> value{};
  GetPrivateProfileStringA(section, key.c_str(), kAbsent, value.data(),
                           static_cast<DWORD>(value.size()), IniPath().c_str());
  if (std::string(value.data()) == kAbsent) return std::nullopt;
  return std::string(value.data());
}

std::vector<std::string> DataFolders::JournalPaths() {
  std::vector<std::string> paths;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((JournalFolder() + "*.csv").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return paths;
  do {
    paths.push_back(JournalFolder() + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // The search order depends on the file system, so the names are sorted here.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace driver
