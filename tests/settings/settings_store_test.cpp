/*
 * Checks how SettingsStore reads and writes settings in a profile store, here a fake that keeps
 * its sections in memory and records reads, writes and the last default it was handed. An id is
 * looked up in g_mapSettingKeys to find its key, and the row SETTING_SECTION gives the section;
 * without either of them a call does nothing. That table is global and some tests damage it, so
 * the fixture rebuilds it before each test. The suites with parameters derive from the same
 * fixture and share its store and profile.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "support/fake_profile_store.h"

namespace {

class SettingsStoreTest : public testing::Test {
 protected:
  // The global table outlives a test, and KeyLookupTest clears it or changes its rows. Clearing
  // before filling gives each test the full table, whatever ran before it.
  SettingsStoreTest() {
    g_mapSettingKeys.clear();
    InitSettingKeys();
  }

  // Puts a value straight into the fake, past the store and its key table. It works with a damaged
  // table too and does not count as a write.
  void Stored(const char* key, std::string value) {
    profile.sections["Monkeys"][key] = std::move(value);
  }

  // Must stay declared before the store, which is built from it: members are initialised in the
  // order of their declaration.
  FakeProfileStore profile;
  SettingsStore store{profile};
};

// The ids are written as plain numbers, so renumbering a constant fails here even though the rest
// of the code would follow it.
TEST_F(SettingsStoreTest, KeyTableInIdOrder) {
  std::vector<std::pair<std::uint16_t, std::string>> rows(g_mapSettingKeys.begin(),
                                                          g_mapSettingKeys.end());
  EXPECT_THAT(rows,
              testing::ElementsAre(testing::Pair(100, "Monkeys"), testing::Pair(101, "Number"),
                                   testing::Pair(102, "Target"), testing::Pair(103, "RandomBand"),
                                   testing::Pair(104, "RandomMode"), testing::Pair(105, "Rate"),
                                   testing::Pair(106, "Journal"), testing::Pair(107, "Seed"),
                                   testing::Pair(108, "Mix"), testing::Pair(109, "Exchange"),
                                   testing::Pair(120, "Window")));
}

// The one place the defaults are written out; every other test takes them from the table.
TEST_F(SettingsStoreTest, KeyTableDefaults) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const SettingKey& row : kSettingKeys) rows.emplace_back(row.key, row.defaultText);
  EXPECT_THAT(
      rows, testing::ElementsAre(testing::Pair("Monkeys", ""), testing::Pair("Number", "1"),
                                 testing::Pair("Target", "STN%d"), testing::Pair("RandomBand", "0"),
                                 testing::Pair("RandomMode", "0"), testing::Pair("Rate", "0"),
                                 testing::Pair("Journal", "1"), testing::Pair("Seed", ""),
                                 testing::Pair("Mix", ""), testing::Pair("Exchange", "none"),
                                 testing::Pair("Window", "")));
  EXPECT_EQ(SettingDefault(SETTING_TARGET), "STN%d");
  // An id without a row has an empty default rather than an error.
  EXPECT_EQ(SettingDefault(99), "");
}

// The outputs start at values that no default gives, so a read that leaves them alone is noticed.
// Checking lastDefault after each read shows that the default of that very key was handed to the
// profile.
TEST_F(SettingsStoreTest, DefaultsWithoutFileOrSectionOrKey) {
  for (const char* otherSection : {"", "Other"}) {
    // The first pass runs on an empty profile. The second adds a Number under another section,
    // which must not be taken for the one in Monkeys.
    if (*otherSection != '\0') profile.sections[otherSection]["Number"] = "9";
    int number = -1, rate = -1, randomBand = -1, randomMode = -1;
    std::string target = "x";
    store.ReadSettingInt(SETTING_NUMBER, number);
    EXPECT_EQ(profile.lastDefault, SettingDefault(SETTING_NUMBER));
    store.ReadTargetSetting(target);
    EXPECT_EQ(profile.lastDefault, SettingDefault(SETTING_TARGET));
    store.ReadSettingBool(SETTING_RANDOMBAND, randomBand);
    EXPECT_EQ(profile.lastDefault, SettingDefault(SETTING_RANDOMBAND));
    store.ReadSettingBool(SETTING_RANDOMMODE, randomMode);
    EXPECT_EQ(profile.lastDefault, SettingDefault(SETTING_RANDOMMODE));
    store.ReadSettingInt(SETTING_RATE, rate);
    EXPECT_EQ(profile.lastDefault, SettingDefault(SETTING_RATE));
    EXPECT_EQ(number, ParseSettingInt(SettingDefault(SETTING_NUMBER)));
    EXPECT_EQ(target, SettingDefault(SETTING_TARGET));
    EXPECT_EQ(randomBand, ParseSettingBool(SettingDefault(SETTING_RANDOMBAND)));
    EXPECT_EQ(randomMode, ParseSettingBool(SettingDefault(SETTING_RANDOMMODE)));
    EXPECT_EQ(rate, ParseSettingInt(SettingDefault(SETTING_RATE)));
  }
}

struct IntCase {
  const char* text;
  int value;
};

class ReadSettingIntTest : public SettingsStoreTest, public testing::WithParamInterface<IntCase> {};

// The output starts at 1234, which no case expects, so a read that stores nothing fails.
TEST_P(ReadSettingIntTest, ReadsTheLeadingNumber) {
  Stored("Number", GetParam().text);
  int number = 1234;
  store.ReadSettingInt(SETTING_NUMBER, number);
  EXPECT_EQ(number, GetParam().value);
}

// Reading stops at the first character that does not fit: "0x1F" gives 0 and "1e3" gives 1. A
// present but empty value gives 0, not the default of 1. Leading zeros do not count as overflow,
// so the long text ending in 12 is still -12. The "\xA0" literal is split because a hex escape
// takes in every hex digit after it and would swallow the 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadSettingIntTest,
    testing::Values(IntCase{"", 0}, IntCase{"5", 5}, IntCase{"12abc", 12}, IntCase{"abc", 0},
                    IntCase{"-3", -3}, IntCase{"+7", 7}, IntCase{"007", 7},
                    IntCase{" \t\n\v\f\r42", 42}, IntCase{"4 2", 4}, IntCase{"- 5", 0},
                    IntCase{"+-5", 0}, IntCase{"--5", 0}, IntCase{"0x1F", 0}, IntCase{"1e3", 1},
                    IntCase{"\xA0"
                            "5",
                            0},
                    IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                    // Beyond the 32-bit range: the nearest limit.
                    IntCase{"2147483648", INT_MAX}, IntCase{"-2147483649", INT_MIN},
                    IntCase{"4294967297", INT_MAX}, IntCase{"-4294967296", INT_MIN},
                    IntCase{"99999999999999999999999999999999999999999", INT_MAX},
                    IntCase{"-00000000000000000000000000000000000000012", -12},
                    IntCase{"-99999999999999999999999999999999999999999x", INT_MIN}));

struct BoolCase {
  const char* text;
  int flag;
};

class ReadSettingBoolTest : public SettingsStoreTest,
                            public testing::WithParamInterface<BoolCase> {};

// The text is compared, not parsed as a number: "00", "-0" and "0 " all count as true, and so does
// an empty value.
TEST_P(ReadSettingBoolTest, OnlyZeroIsFalse) {
  Stored("RandomMode", GetParam().text);
  int flag = 1234;
  store.ReadSettingBool(SETTING_RANDOMMODE, flag);
  EXPECT_EQ(flag, GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadSettingBoolTest,
                         testing::Values(BoolCase{"0", 0}, BoolCase{"1", 1}, BoolCase{"", 1},
                                         BoolCase{"00", 1}, BoolCase{"no", 1}, BoolCase{"0 ", 1},
                                         BoolCase{"-0", 1}));

// The case without a key has to come first, because a stored value stays in the profile for the
// later rounds. The type of the first pair is spelled out since the plain braces after it give the
// compiler nothing to deduce from.
TEST_F(SettingsStoreTest, JournalIsOnUnlessItsKeyIsZero) {
  for (const auto& [text, flag] : {std::pair<const char*, int>{nullptr, 1},
                                   {"0", 0},
                                   {"1", 1},
                                   {"", 1},
                                   {"off", 1},
                                   {"00", 1}}) {
    SCOPED_TRACE(text ? text : "absent");
    if (text) Stored("Journal", text);
    int journal = -1;
    store.ReadSettingBool(SETTING_JOURNAL, journal);
    EXPECT_EQ(journal, flag);
  }
}

struct SeedCase {
  const char* text;  // nullptr: no key
  std::optional<std::uint32_t> seed;
};

class ReadSeedTest : public SettingsStoreTest, public testing::WithParamInterface<SeedCase> {};

// Stricter than the integer settings: signs, spaces and trailing characters leave no seed, and a
// number too large is dropped instead of being held at the limit. 4294967295 is the last one
// accepted. Zero is a seed of its own, different from having none.
TEST_P(ReadSeedTest, OnlyADecimalNumberBelowTwoToThe32IsASeed) {
  if (GetParam().text) Stored("Seed", GetParam().text);
  EXPECT_EQ(store.ReadSeedSetting(), GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadSeedTest,
    testing::Values(SeedCase{nullptr, std::nullopt}, SeedCase{"0", 0u},
                    SeedCase{"123456789", 123456789u}, SeedCase{"007", 7u},
                    SeedCase{"4294967295", 4294967295u}, SeedCase{"4294967296", std::nullopt},
                    SeedCase{"99999999999999999999999", std::nullopt}, SeedCase{"", std::nullopt},
                    SeedCase{"-1", std::nullopt}, SeedCase{"+5", std::nullopt},
                    SeedCase{"12a", std::nullopt}, SeedCase{"1 2", std::nullopt},
                    SeedCase{" 5", std::nullopt}, SeedCase{"0x10", std::nullopt}));

// A missing key and a stored place that cannot be used both read as no place, as the zero in third
// position shows.
TEST_F(SettingsStoreTest, WindowPlaceRoundTripsThroughItsKey) {
  EXPECT_EQ(store.ReadWindowSetting(), std::nullopt);
  store.WriteSetting(SETTING_WINDOW, FormatWindowPlace({-8, 40, 460, 620}));
  EXPECT_EQ(store.ReadWindowSetting(), (WindowPlace{-8, 40, 460, 620}));
  Stored("Window", "40,40,0,300");
  EXPECT_EQ(store.ReadWindowSetting(), std::nullopt);
}

// The default stands in for a missing key only. An empty Number is therefore 0 and not 1, an empty
// Target stays empty, and an empty RandomBand is 1 because only "0" is false.
TEST_F(SettingsStoreTest, PresentEmptyValuesAreNotDefaults) {
  for (const char* key : {"Number", "Target", "RandomBand", "RandomMode", "Rate"}) Stored(key, "");
  int number = -1, rate = -1, randomBand = -1;
  std::string target = "x";
  store.ReadSettingInt(SETTING_NUMBER, number);
  store.ReadSettingInt(SETTING_RATE, rate);
  store.ReadSettingBool(SETTING_RANDOMBAND, randomBand);
  store.ReadTargetSetting(target);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(randomBand, 1);
  EXPECT_EQ(target, "");
}

TEST_F(SettingsStoreTest, WritesValuesUnderTheirKeys) {
  store.WriteSettingInt(SETTING_NUMBER, 5);
  store.WriteSetting(SETTING_TARGET, "STN%d");
  store.WriteSetting(SETTING_RANDOMBAND, "1");
  store.WriteSetting(SETTING_RANDOMMODE, "0");
  // Values are written without a range check, so a negative rate is stored as it is.
  store.WriteSettingInt(SETTING_RATE, -1);
  // Compares the whole profile, so a stray section or key would fail as well as a wrong value.
  EXPECT_THAT(profile.sections,
              testing::ElementsAre(testing::Pair(
                  "Monkeys", testing::UnorderedElementsAre(
                                 testing::Pair("Number", "5"), testing::Pair("Target", "STN%d"),
                                 testing::Pair("RandomBand", "1"), testing::Pair("RandomMode", "0"),
                                 testing::Pair("Rate", "-1")))));

  for (const auto& [value, text] :
       {std::pair{0, "0"}, std::pair{7, "7"}, std::pair{INT_MIN, "-2147483648"},
        std::pair{INT_MAX, "2147483647"}}) {
    store.WriteSettingInt(SETTING_RATE, value);
    EXPECT_EQ(profile.sections["Monkeys"]["Rate"], text);
  }

  // Writing an empty text keeps the key: the read gives the empty text back and not "STN%d".
  store.WriteSetting(SETTING_TARGET, "");
  std::string target = "x";
  store.ReadTargetSetting(target);
  EXPECT_EQ(target, "");
}

// These calls take the section and key as text instead of an id, so they need no row in the key
// table. The value lands beside the Monkeys section and leaves its Number as it was.
TEST_F(SettingsStoreTest, ASectionOfItsOwnLeavesTheMonkeysAlone) {
  Stored("Number", "5");
  std::string folder = "x";
  store.ReadSettingText(kCheckLogsSection, kCheckLogsFolderKey, "", folder);
  EXPECT_EQ(folder, "");
  store.WriteSettingText(kCheckLogsSection, kCheckLogsFolderKey, "C:\\logs");
  store.ReadSettingText(kCheckLogsSection, kCheckLogsFolderKey, "", folder);
  EXPECT_EQ(folder, "C:\\logs");
  EXPECT_THAT(
      profile.sections,
      testing::ElementsAre(
          testing::Pair("Check logs", testing::ElementsAre(testing::Pair("Folder", "C:\\logs"))),
          testing::Pair("Monkeys", testing::ElementsAre(testing::Pair("Number", "5")))));
}

// One way of damaging the key table, with the id to try afterwards. The spoil function runs inside
// the test, after the fixture has filled the table.
struct KeyTableCase {
  const char* name;
  std::function<void()> spoil;
  std::uint16_t id;
  bool targetBlocked;  // whether the target read is stopped as well
};

class KeyLookupTest : public SettingsStoreTest, public testing::WithParamInterface<KeyTableCase> {};

// When the section or the target's row is gone, no call reaches the profile and both counters stay
// at 0. With the unknown id 99 the table is whole, so the calls with that id do nothing while the
// target read, which uses its own id, accounts for the single read.
TEST_P(KeyLookupTest, DoesNothingWithoutSectionOrKey) {
  // Every key holds "9", so a read that got through by mistake would change an output.
  for (const char* key : {"Number", "Target", "RandomBand", "RandomMode", "Rate"}) Stored(key, "9");
  GetParam().spoil();
  const std::uint16_t id = GetParam().id;
  int number = -1, flag = -1;
  std::string target = "unchanged";
  store.WriteSetting(id, "1");
  store.WriteSettingInt(id, 1);
  store.ReadSettingInt(id, number);
  store.ReadSettingBool(id, flag);
  store.ReadTargetSetting(target);
  EXPECT_EQ(profile.writes, 0);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(target, GetParam().targetBlocked ? "unchanged" : "9");
  EXPECT_EQ(profile.reads, GetParam().targetBlocked ? 0 : 1);
}

// A section row with an empty text stops the calls just as a missing row does.
INSTANTIATE_TEST_SUITE_P(
    Tables, KeyLookupTest,
    testing::Values(KeyTableCase{"TableNotFilled", [] { g_mapSettingKeys.clear(); }, SETTING_NUMBER,
                                 true},
                    KeyTableCase{"EmptySectionText", [] { g_mapSettingKeys[SETTING_SECTION] = ""; },
                                 SETTING_NUMBER, true},
                    KeyTableCase{"NoSectionRow", [] { g_mapSettingKeys.erase(SETTING_SECTION); },
                                 SETTING_NUMBER, true},
                    KeyTableCase{"NoKeyRow", [] { g_mapSettingKeys.erase(SETTING_TARGET); },
                                 SETTING_TARGET, true},
                    KeyTableCase{"UnknownId", [] {}, 99, false}),
    [](const testing::TestParamInfo<KeyTableCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique within the suite.
      return std::string(param.param.name);
    });

}  // namespace
