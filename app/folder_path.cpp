/*
 * Walks the path backslash by backslash, asking the FolderSystem for each prefix below the root
 * and creating those missing.
 */
#include "app/folder_path.h"

void CreateFolderPath(FolderSystem& folders, std::string_view path) {
  if (path.size() > kMaxFolderPathLength) {
    return;
  }
  const std::size_t root = path.find('\\');
  if (root == std::string_view::npos) {
    return;
  }
  for (std::size_t end = path.find('\\', root + 1); end != std::string_view::npos;
       end = path.find('\\', end + 1)) {
    const std::string folder(path.substr(0, end));
    if (!folders.Exists(folder)) {
      folders.CreateFolder(folder);
    }
  }
}
