#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "journal/journal_system.h"

// Files held in memory and a clock that stands still until it is moved. Creation fails for the
// paths named in failCreating, and appends fail once appendsLeft has run down to 0.
class FakeJournalSystem : public JournalSystem {
 public:
  UtcTime Now() override { return now; }

  CreateResult CreateNew(const std::string& path, std::unique_ptr<AppendFile>& file) override {
    if (failCreating.contains(path)) return CreateResult::Failed;
    if (files.contains(path)) return CreateResult::NameTaken;
    files[path];
    file = std::make_unique<File>(*this, path);
    return CreateResult::Created;
  }

  UtcTime now{2026, 12, 17, 4, 5, 6, 789};
  std::map<std::string, std::string> files;
  std::set<std::string> failCreating;
  int appendsLeft = 1 << 30;

 private:
  class File : public AppendFile {
   public:
    File(FakeJournalSystem& system, std::string path) : m_system(system), m_path(std::move(path)) {}
    bool Append(std::string_view bytes) override {
      if (m_system.appendsLeft <= 0) return false;
      --m_system.appendsLeft;
      m_system.files[m_path] += bytes;
      return true;
    }

   private:
    FakeJournalSystem& m_system;
    std::string m_path;
  };
};
