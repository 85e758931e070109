#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/utc_time.h"

// A file opened for appending.
class AppendFile {
 public:
  virtual ~AppendFile() = default;

  // Hands the bytes to the system in one write, before it returns; false when not all of them
  // could be written.
  virtual bool Append(std::string_view bytes) = 0;
};

// What the journal needs of the platform: the clock, and files made new.
class JournalSystem {
 public:
  virtual ~JournalSystem() = default;

  enum class CreateResult { Created, NameTaken, Failed };

  virtual UtcTime Now() = 0;

  // Makes a file that does not exist yet and opens it for appending; file is set only when the
  // result is Created. An existing file of that name is left alone (NameTaken).
  virtual CreateResult CreateNew(const std::string& path, std::unique_ptr<AppendFile>& file) = 0;
};
