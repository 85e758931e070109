// Files that other programs or accidents leave where Vorkaple reads: each case starts from a fresh
// data root, opens the real program and checks what the user sees. docs/hostile-input.md keeps
// the readings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "data/callsign_file.h"
#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA"};
const std::string kNoDatabase = "Unable to load MASTER.SCP. Can't start Monkeys...";
const std::string kNumberRange = "Please enter an integer between 1 and 50.";

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string Utf16WithByteOrderMark(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

class HostileFilesTest : public E2eTest {
 protected:
  // A test may end with a message box up or a run going, and the INI file read-only.
  void TearDown() override {
    vorkaple.DismissMessageBox();
    if (vorkaple.Process().Running() && vorkaple.Enabled(IDC_STOP)) {
      vorkaple.Click(IDC_STOP);
      vorkaple.WaitForLogLine("Stopped.");
    }
    E2eTest::TearDown();
    const std::string ini = DataFolders::IniPath();
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  // Clicks Start and expects either the first station's "Started..." or a validation message.
  void ExpectStart(const std::string& startedLine, const std::string& message = "") {
    vorkaple.Click(IDC_START);
    if (message.empty()) {
      ASSERT_TRUE(vorkaple.WaitForLogLine(startedLine));
      vorkaple.Click(IDC_STOP);
      ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
      return;
    }
    std::string shown;
    ASSERT_TRUE(vorkaple.WaitForMessageBox(shown));
    EXPECT_EQ(shown, message);
    vorkaple.DismissMessageBox();
  }
};

struct DatabaseCase {
  const char* name;
  std::string bytes;
  std::string firstLine;  // empty: the count that the loader's own rules give
};

class HostileDatabaseTest : public HostileFilesTest,
                            public testing::WithParamInterface<DatabaseCase> {};

TEST_P(HostileDatabaseTest, OpensWithTheCountOrTheMessage) {
  DataFolders::WriteDatabaseBytes(GetParam().bytes);
  std::string expected = GetParam().firstLine;
  if (expected.empty()) {
    const std::size_t count = LoadCallsigns(DataFolders::Root() + "databases\\").size();
    expected = count > 0 ? std::to_string(count) + " callsigns loaded." : kNoDatabase;
  }
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{expected});
  EXPECT_EQ(vorkaple.Enabled(IDC_START), expected != kNoDatabase);
  if (expected != kNoDatabase) ExpectStart("[STN1] Started...");
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileDatabaseTest,
    testing::Values(
        DatabaseCase{"RandomBytes", RandomBytes(256 * 1024, 1), ""},
        DatabaseCase{"OnlyNuls", std::string(1024 * 1024, '\0'), kNoDatabase},
        // The window opens all the same.
        DatabaseCase{"CommentLinesOnly", "# Callsigns\r\n# none yet\r\n#\r\n", kNoDatabase},
        // The byte-order mark and the first letter make one token; every later line begins
        // with the NUL of a two-byte character.
        DatabaseCase{"Utf16WithByteOrderMark",
                     Utf16WithByteOrderMark("K1ABC\r\nDL1XYZ\r\nJA1AA\r\n"), "1 callsigns loaded."},
        // Without a line feed the file is one line, cut at its first carriage return.
        DatabaseCase{"CarriageReturnsOnly", "K1ABC\rDL1XYZ\rJA1AA\r", "1 callsigns loaded."}),
    [](const testing::TestParamInfo<DatabaseCase>& c) { return std::string(c.param.name); });

TEST_F(HostileFilesTest, SixtyMegabyteDatabaseOpensWithItsCount) {
  // About four million lines of a callsign and a remark; every 50,000th line is 2,000 characters
  // without a blank, which the line rules take as two callsigns.
  constexpr std::size_t kLines = 4'000'000;
  constexpr std::size_t kLongEvery = 50'000;
  std::string bytes = "# generated\r\nVER20261217\r\n";
  bytes.reserve(kLines * 17);
  std::size_t expected = 0;
  for (std::size_t i = 0; i < kLines; ++i) {
    if (i % kLongEvery == kLongEvery - 1) {
      bytes += std::string(2000, static_cast<char>('A' + i % 26)) + "\r\n";
      expected += 2;
      continue;
    }
    char line[32];
    std::snprintf(line, sizeof line, "%c%c%zu%c%c%c QRZ.COM\r\n", 'A' + static_cast<int>(i % 26),
                  'A' + static_cast<int>(i / 26 % 26), i % 10, 'A' + static_cast<int>(i / 260 % 26),
                  'A' + static_cast<int>(i / 6760 % 26), 'A' + static_cast<int>(i / 175760 % 26));
    bytes += line;
    ++expected;
  }
  DataFolders::WriteDatabaseBytes(bytes);
  const double megabytes = static_cast<double>(bytes.size()) / (1024 * 1024);
  bytes = {};

  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(vorkaple.Start());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(vorkaple.LogLines(),
            std::vector<std::string>{std::to_string(expected) + " callsigns loaded."});
  std::printf("database: %.1f MB, %zu callsigns; window after %.2f s, holding %.1f MB\n", megabytes,
              expected, seconds,
              static_cast<double>(vorkaple.Process().MemoryHeld()) / (1024 * 1024));
  ExpectStart("[STN1] Started...");
}

TEST_F(HostileFilesTest, DatabasesFolderThatIsAFileLeavesStartDisabled) {
  CreateDirectoryA(DataFolders::Root().substr(0, DataFolders::Root().size() - 1).c_str(), nullptr);
  std::FILE* file = std::fopen((DataFolders::Root() + "databases").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("K1ABC\r\n", file);
  std::fclose(file);
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{kNoDatabase});
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
  // The settings still work.
  vorkaple.Click(IDC_RANDOMBAND);
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_EQ(DataFolders::IniValue("RandomBand"), "1");
}

struct IniCase {
  const char* name;
  std::function<void()> prepare;
  const char* number;        // shown in the number box
  std::size_t targetLength;  // of the pattern shown
  std::string startedLine;   // the first station's line after Start...
  std::string message;       // ...or the validation message instead
};

class HostileIniTest : public HostileFilesTest, public testing::WithParamInterface<IniCase> {};

TEST_P(HostileIniTest, OpensAndStartsOrSaysWhy) {
  DataFolders::WriteDatabase(kCallsigns);
  GetParam().prepare();
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{"3 callsigns loaded."});
  EXPECT_EQ(vorkaple.Text(IDC_NUMBER), GetParam().number);
  EXPECT_EQ(vorkaple.Text(IDC_TARGET).size(), GetParam().targetLength);
  ExpectStart(GetParam().startedLine, GetParam().message);
  EXPECT_TRUE(vorkaple.Process().Running());
}

std::string Value(char c) { return std::string(100'000, c); }

INSTANTIATE_TEST_SUITE_P(
    Files, HostileIniTest,
    testing::Values(
        IniCase{"RandomBytes", [] { DataFolders::WriteIni(RandomBytes(64 * 1024, 2)); }, "1", 5,
                "[STN1] Started...", ""},
        // Every value is read as its first 1,022 characters.
        IniCase{"HundredThousandCharacterValues",
                [] {
                  DataFolders::WriteIni(IniText()
                                            .Key("Number", Value('7'))
                                            .Target(Value('T'))
                                            .Key("RandomBand", Value('x'))
                                            .Key("Rate", Value('9'))
                                            .Text());
                },
                "2147483647", 1022, "", kNumberRange},
        IniCase{"TenThousandCharacterPattern",
                [] {
                  DataFolders::WriteIni(
                      IniText().Monkeys(1).Target("%d" + std::string(9'998, 'S')).Text());
                },
                "1", 1022, "[1" + std::string(1020, 'S') + "] Started...", ""},
        IniCase{
            "NumberBeyondTheIntRange",
            [] { DataFolders::WriteIni(IniText().Key("Number", "99999999999999999999").Text()); },
            "2147483647", 5, "", kNumberRange},
        IniCase{"IniThatIsAFolder",
                [] {
                  DataFolders::WriteIni("");
                  DeleteFileA(DataFolders::IniPath().c_str());
                  CreateDirectoryA(DataFolders::IniPath().c_str(), nullptr);
                },
                "1", 5, "[STN1] Started...", ""}),
    [](const testing::TestParamInfo<IniCase>& c) { return std::string(c.param.name); });

TEST_F(HostileFilesTest, ReadOnlyIniKeepsWhatItHeldAndTheRunWorks) {
  DataFolders::WriteDatabase(kCallsigns);
  const std::string held =
      "; kept by hand\r\n" +
      IniText().Monkeys(2).Target("RUN%d").RandomBand(false).Rate(kFastestRate).Text();
  DataFolders::WriteIni(held);
  const std::string ini = DataFolders::IniPath();
  ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  // Where the attribute does not keep writers out (Wine run by root), the file is also held open
  // the way another program holds it, readable by all and writable by none.
  HANDLE holder = INVALID_HANDLE_VALUE;
  HANDLE probe = CreateFileA(ini.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    holder =
        CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  }
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_EQ(vorkaple.Text(IDC_TARGET), "RUN%d");
  vorkaple.Click(IDC_RANDOMBAND);
  vorkaple.SelectRate(1);
  vorkaple.SetText(IDC_NUMBER, "3");
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_TRUE(vorkaple.Checked(IDC_RANDOMBAND));
  EXPECT_EQ(vorkaple.Text(IDC_RATE), "120 Q/h");
  ExpectStart("[RUN3] Started...");
  if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
  EXPECT_EQ(ReadWholeFile(ini), held);
}

}  // namespace
}  // namespace e2e
