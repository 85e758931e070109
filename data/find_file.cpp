/*
 * Reads a file whose name may differ in case from the one wanted. The exact name is tried first,
 * and the folder is searched only when that cannot be read.
 */
#include "data/find_file.h"

#ifndef _WIN32
#include <filesystem>
#include <system_error>
#endif

#include "base/file_bytes.h"
#include "base/text.h"

#ifdef _WIN32

std::optional<std::string> FindFileIgnoringCase(const std::string&, std::string_view) {
  return std::nullopt;
}

#else

std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name) {
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  std::optional<std::string> best;
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string candidate = entry->path().filename().native();
    if (!EqualsIgnoringAsciiCase(candidate, name)) continue;
    if (candidate == name) return folder + candidate;
    // Folders are listed in no fixed order, so keeping the lowest name makes the choice the same
    // each time.
    if (!best || candidate < *best) best = candidate;
  }
  if (!best) return std::nullopt;
  return folder + *best;
}

#endif

FileFoundIgnoringCase ReadFileIgnoringCase(const std::string& folder, std::string_view name) {
  FileFoundIgnoringCase found{folder + std::string(name), std::nullopt};
  found.bytes = ReadFileBytes(found.path);
  if (found.bytes) return found;
  const std::optional<std::string> other = FindFileIgnoringCase(folder, name);
  // An equal path has just failed, so it is not read again.
  if (other && *other != found.path) {
    found.bytes = ReadFileBytes(*other);
    if (found.bytes) found.path = *other;
  }
  return found;
}
