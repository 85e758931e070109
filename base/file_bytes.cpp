#include "base/file_bytes.h"

#include <cerrno>

namespace {

// The file's length as the C library sees it, or 0 when it cannot tell (a pipe, or a length
// beyond long on Windows).
std::size_t LengthHint(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const UniqueFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;

  // One byte more than expected, so that the first read already meets the end of the file.
  std::string bytes(LengthHint(file.get()) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    used += std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
    if (used < bytes.size()) break;  // end of file or read error
    bytes.resize(bytes.size() * 2);
  }
  bytes.resize(used);
  return bytes;
}

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
  UniqueFile file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    // The close must not hide why the write failed.
    const int writeError = errno;
    file.reset();
    errno = writeError;
    return false;
  }
  return std::fclose(file.release()) == 0;
}
