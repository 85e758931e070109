/*
 * Checks the helpers behind a file dialog by comparing whole buffers, NULs included. They cover
 * the dialog's round trip: the filter and the starting buffer that go in, the chosen paths that
 * come out, and the row to select once a listed file is removed.
 */
#include "ui/chosen_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct SplitCase {
  const char* name;
  std::string buffer;
  std::vector<std::string> paths;
};

class SplitChosenFilesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitChosenFilesTest, GivesFullPaths) {
  EXPECT_EQ(SplitChosenFiles(GetParam().buffer), GetParam().paths);
}

// The s suffix keeps the NULs inside each literal; a plain C string would end at the first one.
// One entry alone is a full path, while with several the first is the folder that the names are
// joined to.
INSTANTIATE_TEST_SUITE_P(
    Buffers, SplitChosenFilesTest,
    testing::Values(
        SplitCase{"Nothing", "\0\0"s, {}},
        SplitCase{"OneFile", "C:\\logs\\STN1.adi\0\0"s, {"C:\\logs\\STN1.adi"}},
        SplitCase{"SeveralInAFolder",
                  "C:\\logs\0STN1.adi\0STN2.adif\0\0"s,
                  {"C:\\logs\\STN1.adi", "C:\\logs\\STN2.adif"}},
        SplitCase{"SeveralAtTheRoot", "C:\\\0a.adi\0b.adi\0\0"s, {"C:\\a.adi", "C:\\b.adi"}},
        SplitCase{"AFullPathAmongNames",
                  "C:\\logs\0STN1.adi\0D:\\other\\STN2.adi\0\\\\pc\\share\\STN3.adi\0\0"s,
                  {"C:\\logs\\STN1.adi", "D:\\other\\STN2.adi", "\\\\pc\\share\\STN3.adi"}},
        SplitCase{"NoFinalTerminator", "C:\\logs\0STN1.adi"s, {"C:\\logs\\STN1.adi"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FileDialogFilterTest, ListsEachKindThenAllFilesAndEndsWithTwoNuls) {
  const FileKind kinds[] = {{"ADIF logs", "*.adi;*.adif"}, {"Cabrillo logs", "*.log;*.cbr"}};
  EXPECT_EQ(FileDialogFilter(kinds),
            "ADIF logs (*.adi;*.adif)\0*.adi;*.adif\0"
            "Cabrillo logs (*.log;*.cbr)\0*.log;*.cbr\0"
            "All files (*.*)\0*.*\0\0"s);
  // With no kinds given, the entry for all files still stands.
  EXPECT_EQ(FileDialogFilter({}), "All files (*.*)\0*.*\0\0"s);
}

TEST(FileDialogBufferTest, HoldsTheFolderWithASeparatorAndRoomForNames) {
  struct Case {
    const char* folder;
    std::size_t size;
    std::string start;  // before the NULs
  };
  // "C:\a-long-folder" takes 17 characters with its separator: twice that is 34, which fits under
  // 35 but not under 32.
  const Case cases[] = {
      {"C:\\Journals", 64, "C:\\Journals\\"},
      {"C:\\Journals\\", 64, "C:\\Journals\\"},
      {"\\\\pc\\share/logs/", 64, "\\\\pc\\share/logs/"},
      {"", 64, ""},
      // A folder that would take half the buffer or more leaves the dialog to choose.
      {"C:\\a-long-folder", 32, ""},
      {"C:\\a-long-folder", 35, "C:\\a-long-folder\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string buffer = FileDialogBuffer(c.folder, c.size);
    ASSERT_EQ(buffer.size(), c.size);
    EXPECT_EQ(buffer.substr(0, buffer.find('\0')), c.start);
    // Past the starting text the whole buffer must be NULs, with no leftovers.
    EXPECT_EQ(buffer.find_first_not_of('\0', c.start.size()), std::string::npos);
  }
}

TEST(RowAfterRemovalTest, TakesTheNextRowElseTheLastElseNone) {
  struct Case {
    int removed;
    std::size_t rows;  // left
    int chosen;
  };
  // The row that moves up keeps the removed index, capped at the last row: removing 2 with 2 left
  // gives 1. With none left it is -1.
  const Case cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {0, 0, -1}, {5, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(RowAfterRemoval(c.removed, c.rows), c.chosen)
        << "removed " << c.removed << ", " << c.rows << " left";
  }
}

}  // namespace
