#pragma once

#include <optional>
#include <string>
#include <string_view>

// The path of the file in folder (a folder text ending with a path separator) whose name equals
// name without regard to ASCII case: the exact name first, otherwise the lowest name in byte
// order. Nothing when there is none, or where file names ignore case anyway (Windows), since
// opening by the exact name has then already found it.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name);

// The bytes of the file in folder named name, found as FindFileIgnoringCase finds it, and the path
// they were read from; the path of the exact name and no bytes when no such file can be read.
struct FileFoundIgnoringCase {
  std::string path;
  std::optional<std::string> bytes;
};
FileFoundIgnoringCase ReadFileIgnoringCase(const std::string& folder, std::string_view name);
