/*
 * Drives Win32JournalSystem against a real scratch folder: one file is created, written twice and
 * read back, both while it is open and after it is released.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "journal/win32_journal_system.h"
#include "support/scratch_folder.h"

namespace {

TEST(Win32JournalSystemTest, MakesOnlyNewFilesAndAppendsEachWriteAtOnce) {
  const ScratchFolder scratch;
  const std::string path = scratch.PathOf("journal.csv");
  Win32JournalSystem system;
  std::unique_ptr<AppendFile> file;
  ASSERT_EQ(system.CreateNew(path, file), JournalSystem::CreateResult::Created);
  ASSERT_TRUE(file->Append("a,b\r\n"));
  // Readable by others while it is open, and already holding what was written.
  EXPECT_EQ(scratch.Read("journal.csv"), "a,b\r\n");
  // The explicit length 5 keeps the zero byte, at which a plain literal would end.
  ASSERT_TRUE(file->Append(std::string("\xE9\0Z\r\n", 5)));

  std::unique_ptr<AppendFile> second;
  EXPECT_EQ(system.CreateNew(path, second), JournalSystem::CreateResult::NameTaken);
  EXPECT_EQ(second, nullptr);
  // Here a plain file stands where a folder is needed, so the result is Failed and not NameTaken.
  EXPECT_EQ(system.CreateNew(path + "\\nowhere\\x.csv", second),
            JournalSystem::CreateResult::Failed);
  file.reset();
  EXPECT_EQ(scratch.Read("journal.csv"), std::string("a,b\r\n\xE9\0Z\r\n", 10));
}

}  // namespace
