#pragma once

#include "app/folder_path.h"

// Folders of the local file system.
class Win32FolderSystem final : public FolderSystem {
 public:
  bool Exists(const std::string& path) override;
  void CreateFolder(const std::string& path) override;
};
