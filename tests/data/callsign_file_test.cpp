/*
 * Checks that LoadCallsigns finds master.scp in a folder, whatever the case of its name, and reads
 * its lines as stored. Small files in a scratch folder cover the edge cases; the installed
 * database, where there is one, is compared with a separate line-by-line reader.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/callsign_file.h"
#include "support/reference_callsign_reader.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Copies the entries into strings, so a whole list can be compared at once and a mismatch is
// printed readably.
std::vector<std::string> Entries(const CallsignList& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(list[i]);
  return entries;
}

// Gives an empty list when the file cannot be opened, which the caller takes as a reason to skip.
std::vector<std::string> ReadLineByLine(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::vector<std::string> callsigns = ReadCallsignsLineByLine(file);
  std::fclose(file);
  return callsigns;
}

class CallsignFileTest : public testing::Test {
 protected:
  ScratchFolder scratch;
};

TEST_F(CallsignFileTest, MissingOrUnreadableFileGivesAnEmptyList) {
  EXPECT_TRUE(LoadCallsigns(FolderText(scratch.Path())).empty());
  EXPECT_TRUE(LoadCallsigns(FolderText(scratch.Path() / "absent")).empty());
  scratch.Write("master.scp", "");
  EXPECT_TRUE(LoadCallsigns(FolderText(scratch.Path())).empty());
  fs::remove(scratch.Path() / "master.scp");
  // A folder that bears the file's name is found but cannot be read as a file.
  fs::create_directory(scratch.Path() / "master.scp");
  EXPECT_TRUE(LoadCallsigns(FolderText(scratch.Path())).empty());
}

TEST_F(CallsignFileTest, ReadsTheBytesAsStored) {
  // A text-mode reader would turn CR LF into LF and stop at the Ctrl-Z.
  scratch.Write("master.scp", "K1ABC\r\n\x1A\r\nW2XYZ\r\n");
  const std::vector<std::string> expected = {"K1ABC", "\x1A", "W2XYZ"};
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(scratch.Path()))), expected);
  EXPECT_EQ(Entries(LoadCallsigns(scratch.Path().generic_string() + "/")), expected);
}

TEST_F(CallsignFileTest, FindsTheFileWhateverTheCaseOfItsName) {
  scratch.Write("MASTER.SCP", "K1ABC\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(scratch.Path()))), std::vector<std::string>{"K1ABC"});
}

#ifndef _WIN32
// Left out on Windows, where names that differ only in case normally mean the same file. Capitals
// sort before small letters, so MASTER.SCP comes before Master.scp until the exact name exists.
TEST_F(CallsignFileTest, ExactNameComesFirstThenLowestName) {
  scratch.Write("Master.scp", "MIXED\n");
  scratch.Write("MASTER.SCP", "UPPER\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(scratch.Path()))), std::vector<std::string>{"UPPER"});
  scratch.Write("master.scp", "LOWER\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(scratch.Path()))), std::vector<std::string>{"LOWER"});
}
#endif

TEST(SystemCallsignFileTest, LoadsEveryCallsignOfTheRealDatabase) {
  const std::string file = MASTER_SCP_FIXTURE;
  // Keeps the trailing slash, as the folder text passed to LoadCallsigns ends with a separator.
  const std::string folder = file.substr(0, file.rfind('/') + 1);
  const std::vector<std::string> expected = ReadLineByLine(file);
  if (expected.empty()) GTEST_SKIP() << "no MASTER.SCP in " << folder;

  // The folder text as the program gets it, with the platform's separators.
  std::string nativeFolder = folder;
  for (char& c : nativeFolder) {
    if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
  }
  const CallsignList list = LoadCallsigns(nativeFolder);
  // Keeps the comparison below from passing on two equally short lists.
  EXPECT_GT(list.size(), 80'000u);
  EXPECT_EQ(Entries(list), expected);
}

}  // namespace
