#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/callsign_file.h"
#include "support/reference_callsign_reader.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const CallsignList& list) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(list[i]);
  return entries;
}

std::vector<std::string> ReadLineByLine(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::vector<std::string> callsigns = ReadCallsignsLineByLine(file);
  std::fclose(file);
  return callsigns;
}

// A folder text ending with the platform's separator, as the program is given it.
std::string FolderText(const fs::path& folder) {
  return folder.string() + static_cast<char>(fs::path::preferred_separator);
}

class CallsignFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_folder = fs::temp_directory_path() / ("vorkaple-data-" + std::to_string(stamp));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
  }

  fs::path m_folder;
};

TEST_F(CallsignFileTest, MissingOrUnreadableFileGivesAnEmptyList) {
  EXPECT_TRUE(LoadCallsigns(FolderText(m_folder)).empty());
  EXPECT_TRUE(LoadCallsigns(FolderText(m_folder / "absent")).empty());
  Write("master.scp", "");
  EXPECT_TRUE(LoadCallsigns(FolderText(m_folder)).empty());
  fs::remove(m_folder / "master.scp");
  fs::create_directory(m_folder / "master.scp");
  EXPECT_TRUE(LoadCallsigns(FolderText(m_folder)).empty());
}

TEST_F(CallsignFileTest, ReadsTheBytesAsStored) {
  // A text-mode reader would turn CR LF into LF and stop at the Ctrl-Z.
  Write("master.scp", "K1ABC\r\n\x1A\r\nW2XYZ\r\n");
  const std::vector<std::string> expected = {"K1ABC", "\x1A", "W2XYZ"};
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(m_folder))), expected);
  EXPECT_EQ(Entries(LoadCallsigns(m_folder.generic_string() + "/")), expected);
}

TEST_F(CallsignFileTest, FindsTheFileWhateverTheCaseOfItsName) {
  Write("MASTER.SCP", "K1ABC\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(m_folder))), std::vector<std::string>{"K1ABC"});
}

#ifndef _WIN32
TEST_F(CallsignFileTest, ExactNameComesFirstThenLowestName) {
  Write("Master.scp", "MIXED\n");
  Write("MASTER.SCP", "UPPER\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(m_folder))), std::vector<std::string>{"UPPER"});
  Write("master.scp", "LOWER\n");
  EXPECT_EQ(Entries(LoadCallsigns(FolderText(m_folder))), std::vector<std::string>{"LOWER"});
}
#endif

TEST(SystemCallsignFileTest, LoadsEveryCallsignOfTheRealDatabase) {
  const std::string folder = VORKAPLE_HAMRADIO_DIR;
  const std::vector<std::string> expected = ReadLineByLine(folder + "MASTER.SCP");
  if (expected.empty()) GTEST_SKIP() << "no MASTER.SCP in " << folder;

  // The folder text as the program gets it, with the platform's separators.
  std::string nativeFolder = folder;
  for (char& c : nativeFolder) {
    if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
  }
  const CallsignList list = LoadCallsigns(nativeFolder);
  EXPECT_GT(list.size(), 80'000u);
  EXPECT_EQ(Entries(list), expected);
}

}  // namespace
