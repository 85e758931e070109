#pragma once

#include <string>
#include <string_view>

// The parts of a file's path, with '\' or '/' between folders.

// The folder that holds a file, without the last separator; empty for a bare name.
std::string FolderOfFile(std::string_view path);

// The last part of a path.
std::string_view FileNameOf(std::string_view path);
