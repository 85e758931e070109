#pragma once

#include <string>
#include <string_view>

// What creating a folder path needs of the file system.
class FolderSystem {
 public:
  virtual ~FolderSystem() = default;

  // True when anything (folder or file) exists under that name.
  virtual bool Exists(const std::string& path) = 0;

  // Creates one folder whose parent exists. Whether it could be made is not known.
  virtual void CreateFolder(const std::string& path) = 0;
};

// The longest path CreateFolderPath works on; a longer one is left alone.
inline constexpr std::size_t kMaxFolderPathLength = 259;

// Creates every missing folder along a path whose folders each end with a backslash, from the
// root down. The part up to the first backslash (the drive's root) is taken as given, and
// characters after the last backslash are not a folder to make.
void CreateFolderPath(FolderSystem& folders, std::string_view path);
