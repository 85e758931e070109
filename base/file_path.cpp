#include "base/file_path.h"

std::string FolderOfFile(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  // The root keeps its separator: "C:\" is a folder, "C:" the drive's current one.
  const bool root = slash == 2 && path[1] == ':';
  return std::string(path.substr(0, root ? slash + 1 : slash));
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
