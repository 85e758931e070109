/*
 * Reads the whole file into memory and then parses it, both inside one try, so running out of
 * memory in either step gives an empty list.
 */
#include "data/callsign_file.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "data/find_file.h"
#include "data/master_scp.h"

namespace {
constexpr std::string_view kFileName = "master.scp";
}  // namespace

CallsignList LoadCallsigns(const std::string& databasesDir) {
  try {
    FileFoundIgnoringCase found = ReadFileIgnoringCase(databasesDir, kFileName);
    if (!found.bytes) return {};
    return ParseCallsigns(std::move(*found.bytes));
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    // Standard containers throw length_error, not bad_alloc, when asked to exceed max_size().
    return {};
  }
}
