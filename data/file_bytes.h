#pragma once

#include <optional>
#include <string>

// The whole content of a file, read in binary. Nothing when the file cannot be opened; what was
// read before a read error otherwise.
std::optional<std::string> ReadFileBytes(const std::string& path);
