#include "data/callsign_file.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/file_bytes.h"
#include "data/find_file.h"
#include "data/master_scp.h"

namespace {
constexpr std::string_view kFileName = "master.scp";
}  // namespace

CallsignList LoadCallsigns(const std::string& databasesDir) {
  try {
    const std::string path = databasesDir + std::string(kFileName);
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
      const std::optional<std::string> other = FindFileIgnoringCase(databasesDir, kFileName);
      if (other && *other != path) bytes = ReadFileBytes(*other);
    }
    if (!bytes) return {};
    return ParseCallsigns(std::move(*bytes));
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    return {};
  }
}
