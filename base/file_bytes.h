#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Closes a C file when its owner goes: std::unique_ptr<std::FILE, FileCloser>.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The whole content of a file, read in binary. Nothing when the file cannot be opened; what was
// read before a read error otherwise.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file at path with bytes, written in binary; false when it cannot be opened, written
// or closed whole (errno tells why).
bool WriteFileBytes(const std::string& path, std::string_view bytes);
