/*
 * Checks that settings written through a typed store reach a real INI file and come back from it.
 * The fixture stacks the typed store on a profile store for one file in a scratch folder, so a
 * test can enter at either level, or edit the file's text directly, and look at the result at
 * another. The cases cover a missing file, section or key, ordinary values, values present but
 * empty, and values longer than a read gives back.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "settings/win32_profile_store.h"
#include "support/scratch_folder.h"

namespace {

class Win32ProfileStoreTest : public testing::Test {
 protected:
  Win32ProfileStoreTest() {
    // The key map is global, so it is emptied and filled again for each test rather than carried
    // over.
    g_mapSettingKeys.clear();
    InitSettingKeys();
  }

  std::string FileText() const { return scratch.Read(kIni).value_or(""); }
  void WriteFileText(const std::string& text) const { scratch.Write(kIni, text); }

  // A settings file of its own.
  static constexpr const char* kIni = "settings.ini";
  // These members depend on their order: the path needs the folder, the profile the path, and the
  // store refers to the profile.
  ScratchFolder scratch;
  const std::string m_path = scratch.PathOf(kIni);
  Win32ProfileStore profile{m_path};
  SettingsStore store{profile};
};

TEST_F(Win32ProfileStoreTest, MissingFileSectionOrKeyGivesTheDefault) {
  for (const char* fileText :
       {static_cast<const char*>(nullptr), "[Other]\r\nNumber=9\r\n", "[Monkeys]\r\nRate=3\r\n"}) {
    // The null entry comes first, while the folder still has no file; the later texts replace the
    // whole file.
    if (fileText != nullptr) WriteFileText(fileText);
    EXPECT_EQ(profile.GetString("Monkeys", "Number", "dflt"), "dflt");
    int number = -1, flag = -1;
    std::string target;
    store.ReadSettingInt(SETTING_NUMBER, number);
    store.ReadSettingBool(SETTING_RANDOMBAND, flag);
    store.ReadTargetSetting(target);
    EXPECT_EQ(number, ParseSettingInt(SettingDefault(SETTING_NUMBER)));
    EXPECT_EQ(flag, ParseSettingBool(SettingDefault(SETTING_RANDOMBAND)));
    EXPECT_EQ(target, SettingDefault(SETTING_TARGET));
  }
}

TEST_F(Win32ProfileStoreTest, WrittenSettingsAreInTheFileAndReadBack) {
  store.WriteSettingInt(SETTING_NUMBER, 5);
  store.WriteSetting(SETTING_TARGET, "STN%d");
  store.WriteSetting(SETTING_RANDOMBAND, "1");
  store.WriteSetting(SETTING_RANDOMMODE, "0");
  store.WriteSettingInt(SETTING_RATE, 6);

  const std::string text = FileText();
  EXPECT_THAT(text, testing::HasSubstr("[Monkeys]"));
  for (const char* line : {"Number=5", "Target=STN%d", "RandomBand=1", "RandomMode=0", "Rate=6"}) {
    EXPECT_THAT(text, testing::HasSubstr(line));
  }

  // Each start value differs from the one expected, so a read that leaves its variable alone
  // fails.
  int number = 0, randomBand = 0, randomMode = 1, rate = 0;
  std::string target;
  store.ReadSettingInt(SETTING_NUMBER, number);
  store.ReadTargetSetting(target);
  store.ReadSettingBool(SETTING_RANDOMBAND, randomBand);
  store.ReadSettingBool(SETTING_RANDOMMODE, randomMode);
  store.ReadSettingInt(SETTING_RATE, rate);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(target, "STN%d");
  EXPECT_EQ(randomBand, 1);
  EXPECT_EQ(randomMode, 0);
  EXPECT_EQ(rate, 6);

  store.WriteSettingInt(SETTING_NUMBER, -1);
  store.ReadSettingInt(SETTING_NUMBER, number);
  EXPECT_EQ(number, -1);
}

TEST_F(Win32ProfileStoreTest, PresentEmptyValuesReadAsEmpty) {
  store.WriteSetting(SETTING_TARGET, "");
  // The added lines fall under [Monkeys] because it is the last section in the file. An empty
  // number then reads as 0 and an empty flag as 1, not as missing.
  WriteFileText(FileText() + "Number=\r\nRandomBand=\r\n");
  EXPECT_EQ(profile.GetString("Monkeys", "Target", "dflt"), "");
  int number = -1, flag = -1;
  std::string target = "x";
  store.ReadSettingInt(SETTING_NUMBER, number);
  store.ReadSettingBool(SETTING_RANDOMBAND, flag);
  store.ReadTargetSetting(target);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(target, "");
}

TEST_F(Win32ProfileStoreTest, LongValuesReadBackCut) {
  std::string value;
  // Each turn adds one digit, giving exactly 2000 characters. A default passed in is cut to 1022
  // just like a stored value.
  for (int i = 0; value.size() < 2000; ++i) value += std::to_string(i % 10);
  store.WriteSetting(SETTING_TARGET, value);
  std::string target;
  store.ReadTargetSetting(target);
  EXPECT_EQ(target, value.substr(0, 1022));
  EXPECT_EQ(profile.GetString("Monkeys", "Absent", value.c_str()), value.substr(0, 1022));
}

}  // namespace
