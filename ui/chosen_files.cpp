#include "ui/chosen_files.h"

namespace {

bool IsFullPath(std::string_view name) {
  return (name.size() >= 2 && name[1] == ':') || name.starts_with("\\\\");
}

}  // namespace

std::vector<std::string> SplitChosenFiles(std::string_view buffer) {
  std::vector<std::string_view> parts;
  while (!buffer.empty() && buffer.front() != '\0') {
    const std::size_t end = buffer.find('\0');
    parts.push_back(buffer.substr(0, end));
    if (end == std::string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  if (parts.size() <= 1) return {parts.begin(), parts.end()};
  std::string folder(parts.front());
  if (!folder.ends_with('\\')) folder += '\\';
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    paths.push_back(IsFullPath(parts[i]) ? std::string(parts[i]) : folder + std::string(parts[i]));
  }
  return paths;
}
