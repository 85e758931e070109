/*
 * Checks which folders CreateFolderPath looks up and which it makes, and in what order, without
 * touching a disk. A WalkCase gives a path and the folders that exist beforehand; the fake folder
 * system writes one shared log of look-ups and creations. The test compares that whole log, so an
 * extra, missing or reordered call fails a row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/folder_path.h"

namespace {

// Remembers what exists and logs every look-up and creation in order.
class RecordingFolders : public FolderSystem {
 public:
  explicit RecordingFolders(std::set<std::string> existing) : m_existing(std::move(existing)) {}

  bool Exists(const std::string& path) override {
    log.push_back("look " + path);
    return m_existing.contains(path);
  }
  // The new folder joins the existing ones, so a later look-up of the same path finds it, as it
  // would on a disk.
  void CreateFolder(const std::string& path) override {
    log.push_back("make " + path);
    m_existing.insert(path);
  }

  std::vector<std::string> log;

 private:
  std::set<std::string> m_existing;
};

// A backslash after the drive's own ends one folder to look up. "D:\P\Q\" gives D:\P and then
// D:\P\Q, while "D:\P\Q" gives D:\P alone.
struct WalkCase {
  const char* name;
  std::string path;
  std::set<std::string> existing;
  std::vector<std::string> log;
};

class CreateFolderPathTest : public testing::TestWithParam<WalkCase> {};

TEST_P(CreateFolderPathTest, LooksUpAndMakesInPathOrder) {
  RecordingFolders folders(GetParam().existing);
  CreateFolderPath(folders, GetParam().path);
  EXPECT_EQ(folders.log, GetParam().log);
}

// The last two rows bracket the length limit. 3 + 255 + 1 = 259 characters are still walked; 260
// characters cause not even a look-up.
INSTANTIATE_TEST_SUITE_P(
    Paths, CreateFolderPathTest,
    testing::Values(
        WalkCase{"MakesTheMissingTail",
                 "D:\\P\\Q\\R\\",
                 {"D:\\P"},
                 {"look D:\\P", "look D:\\P\\Q", "make D:\\P\\Q", "look D:\\P\\Q\\R",
                  "make D:\\P\\Q\\R"}},
        WalkCase{"LastPartWithoutBackslashIsNoFolder", "D:\\P\\Q", {"D:\\P"}, {"look D:\\P"}},
        WalkCase{"NoBackslashNoWork", "folder", {}, {}}, WalkCase{"EmptyPath", "", {}, {}},
        WalkCase{"DriveRootIsTakenAsGiven", "D:\\", {}, {}},
        WalkCase{"DataFoldersOnAFreshMachine",
                 "D:\\Data\\Tavrolin\\cfg\\",
                 {"D:\\Data"},
                 {"look D:\\Data", "look D:\\Data\\Tavrolin", "make D:\\Data\\Tavrolin",
                  "look D:\\Data\\Tavrolin\\cfg", "make D:\\Data\\Tavrolin\\cfg"}},
        WalkCase{"AllPresentMakesNothing",
                 "D:\\Data\\Tavrolin\\",
                 {"D:\\Data", "D:\\Data\\Tavrolin"},
                 {"look D:\\Data", "look D:\\Data\\Tavrolin"}},
        WalkCase{"LongestPathIsWalked",
                 "D:\\" + std::string(255, 'x') + "\\",
                 {},
                 {"look D:\\" + std::string(255, 'x'), "make D:\\" + std::string(255, 'x')}},
        WalkCase{"LongerPathIsLeftAlone", "D:\\" + std::string(256, 'x') + "\\", {}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
