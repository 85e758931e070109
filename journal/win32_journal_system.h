#pragma once

#include "journal/journal_system.h"

// The journal's files and clock on Win32: CreateFileA with CREATE_NEW, one WriteFile a line,
// GetSystemTime.
class Win32JournalSystem final : public JournalSystem {
 public:
  UtcTime Now() override;
  CreateResult CreateNew(const std::string& path, std::unique_ptr<AppendFile>& file) override;
};
