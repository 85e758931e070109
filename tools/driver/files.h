#pragma once

// The files the programs read and write: paths as Windows sees them, whole-file reads, and
// Vorkaple's data folders.

#include <optional>
#include <string>
#include <vector>

#include "base/file_bytes.h"

namespace driver {

// A Windows path for a path of the build machine (Wine maps / to drive Z:).
std::string WindowsPath(const std::string& path);
// The same in double quotes, as one argument of a command line.
std::string QuotedWindowsPath(const std::string& path);

// A fresh empty file in the temporary folder, its name starting with prefix.
std::string TempFilePath(const char* prefix);

// The bytes of a file; nothing when it cannot be read. The tests' name for base's ReadFileBytes.
inline std::optional<std::string> ReadWholeFile(const std::string& path) {
  return ReadFileBytes(path);
}

// Vorkaple's data folders in this Wine prefix: "Tavrolin\" under the common application-data
// folder, with "cfg\" and "databases\".
struct DataFolders {
  static std::string Root();
  static std::string IniPath() { return Root() + "cfg\\Vorkaple.ini"; }
  static std::string DatabasePath() { return Root() + "databases\\master.scp"; }
  static std::string CountryFilePath() { return Root() + "databases\\cty.dat"; }

  // Removes the whole data root, as on a machine where Vorkaple never ran.
  static void Remove();
  // Makes the folders and writes the database file (lines joined with CR LF).
  static void WriteDatabase(const std::vector<std::string>& lines);
  // Makes the folders and writes the database file with exactly these bytes.
  static void WriteDatabaseBytes(const std::string& bytes);
  static void CopyDatabase(const std::string& sourcePath);
  // Makes the folders and copies the country file beside the database.
  static void CopyCountryFile(const std::string& sourcePath);
  static void WriteIni(const std::string& text);
  // A value of a section ("Monkeys" unless named) as the platform reads it; nothing when absent.
  static std::optional<std::string> IniValue(const std::string& key,
                                             const char* section = "Monkeys");

  static std::string JournalFolder() { return Root() + "journal\\"; }
  // The paths of the journal files, in name order.
  static std::vector<std::string> JournalPaths();
};

}  // namespace driver
