#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "journal/win32_journal_system.h"

namespace {

std::string TemporaryPath() {
  std::array<char, MAX_PATH + 1> folder{};
  GetTempPathA(static_cast<DWORD>(folder.size()), folder.data());
  return std::string(folder.data()) + "vorkaple-journal-" + std::to_string(GetCurrentProcessId()) +
         ".csv";
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Win32JournalSystemTest, MakesOnlyNewFilesAndAppendsEachWriteAtOnce) {
  const std::string path = TemporaryPath();
  DeleteFileA(path.c_str());
  Win32JournalSystem system;
  std::unique_ptr<AppendFile> file;
  ASSERT_EQ(system.CreateNew(path, file), JournalSystem::CreateResult::Created);
  ASSERT_TRUE(file->Append("a,b\r\n"));
  // Readable by others while it is open, and already holding what was written.
  EXPECT_EQ(FileText(path), "a,b\r\n");
  ASSERT_TRUE(file->Append(std::string("\xE9\0Z\r\n", 5)));

  std::unique_ptr<AppendFile> second;
  EXPECT_EQ(system.CreateNew(path, second), JournalSystem::CreateResult::NameTaken);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(system.CreateNew(path + "\\nowhere\\x.csv", second),
            JournalSystem::CreateResult::Failed);
  file.reset();
  EXPECT_EQ(FileText(path), std::string("a,b\r\n\xE9\0Z\r\n", 10));
  DeleteFileA(path.c_str());
}

}  // namespace
