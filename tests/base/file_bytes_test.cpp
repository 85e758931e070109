/*
 * Checks that WriteFileBytes and ReadFileBytes carry bytes unchanged through a real file, and that
 * both report failure for places that cannot hold one. The fixture makes a temporary folder before
 * a test and removes it with its contents afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_bytes.h"

namespace {

class FileBytesTest : public testing::Test {
 protected:
  void SetUp() override {
    m_folder =
        std::filesystem::temp_directory_path() /
        ("vorkaple_file_bytes_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string Path(const char* name) const { return (m_folder / name).string(); }

  std::filesystem::path m_folder;
};

TEST_F(FileBytesTest, WrittenBytesReadBackExactly) {
  // The length is given because the text holds a NUL, at which a plain literal would end.
  const std::string bytes("a\r\nb\n\0\xFF", 7);
  ASSERT_TRUE(WriteFileBytes(Path("f"), bytes));
  EXPECT_EQ(ReadFileBytes(Path("f")), bytes);
  // Overwrites a longer file, so leftover bytes would show.
  ASSERT_TRUE(WriteFileBytes(Path("f"), "shorter"));
  EXPECT_EQ(ReadFileBytes(Path("f")), "shorter");
  ASSERT_TRUE(WriteFileBytes(Path("empty"), ""));
  EXPECT_EQ(ReadFileBytes(Path("empty")), "");
}

TEST_F(FileBytesTest, MissingPlacesAreRefused) {
  EXPECT_FALSE(ReadFileBytes(Path("none")));
  EXPECT_FALSE(WriteFileBytes(Path("none/f"), "x"));
  EXPECT_FALSE(WriteFileBytes(m_folder.string(), "x"));
}

}  // namespace
