/*
 * Checks that a path splits at its last slash of either kind, that a drive's root keeps its
 * backslash, and that a bare name has an empty folder.
 */
#include "base/file_path.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePathTest, FolderAndNameOfAPath) {
  struct Row {
    const char* path;
    const char* folder;
    const char* name;
  };
  for (const Row& row :
       {Row{"C:\\logs\\STN1.adi", "C:\\logs", "STN1.adi"}, Row{"C:\\STN1.adi", "C:\\", "STN1.adi"},
        Row{"Z:/tmp/x/STN1.adi", "Z:/tmp/x", "STN1.adi"}, Row{"STN1.adi", "", "STN1.adi"}}) {
    EXPECT_EQ(FolderOfFile(row.path), row.folder) << row.path;
    EXPECT_EQ(FileNameOf(row.path), row.name) << row.path;
  }
}

}  // namespace
