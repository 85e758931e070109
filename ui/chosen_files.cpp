/*
 * Converts between the NUL-separated text of the open-file dialog and ordinary strings, and picks
 * the row after a removal; nothing is kept between calls.
 */
#include "ui/chosen_files.h"

#include <algorithm>

namespace {

bool IsFullPath(std::string_view name) {
  return (name.size() >= 2 && name[1] == ':') || name.starts_with("\\\\");
}

// A folder longer than this leaves too little room for the names the dialog writes back.
constexpr std::size_t kFolderShare = 2;

}  // namespace

std::vector<std::string> SplitChosenFiles(std::string_view buffer) {
  std::vector<std::string_view> parts;
  // An empty part is the second NUL that ends the list, so the unused rest of the buffer is not
  // read.
  while (!buffer.empty() && buffer.front() != '\0') {
    const std::size_t end = buffer.find('\0');
    parts.push_back(buffer.substr(0, end));
    if (end == std::string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  // One part is already a full path; only from two on is the first a folder.
  if (parts.size() <= 1) return {parts.begin(), parts.end()};
  std::string folder(parts.front());
  if (!folder.ends_with('\\')) folder += '\\';
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    paths.push_back(IsFullPath(parts[i]) ? std::string(parts[i]) : folder + std::string(parts[i]));
  }
  return paths;
}

std::string FileDialogFilter(std::span<const FileKind> kinds) {
  std::string filter;
  const auto add = [&filter](std::string_view name, std::string_view patterns) {
    filter.append(name).append(" (").append(patterns).append(")").push_back('\0');
    filter.append(patterns).push_back('\0');
  };
  for (const FileKind& kind : kinds) add(kind.name, kind.patterns);
  add("All files", "*.*");
  filter.push_back('\0');
  return filter;
}

std::string FileDialogBuffer(std::string_view folder, std::size_t size) {
  std::string buffer(size, '\0');
  const bool separated = folder.ends_with('\\') || folder.ends_with('/');
  const std::size_t length = folder.size() + (separated ? 0 : 1);
  // For a size of 260, a folder of 129 characters plus its separator makes 130, and 130 * 2
  // reaches 260, so the buffer stays empty.
  if (folder.empty() || length * kFolderShare >= size) return buffer;
  std::copy(folder.begin(), folder.end(), buffer.begin());
  if (!separated) buffer[folder.size()] = '\\';
  return buffer;
}

int RowAfterRemoval(int removed, std::size_t rows) {
  if (rows == 0) return -1;
  // Removing row 2 of three leaves two rows, and 2 is clamped to 1, the new last row.
  return std::clamp(removed, 0, static_cast<int>(rows) - 1);
}
