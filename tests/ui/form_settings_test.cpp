#include "ui/form_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/setting_keys.h"
#include "support/fake_profile_store.h"

namespace {

class FormSettingsTest : public testing::Test {
 protected:
  FormSettingsTest() {
    g_mapSettingKeys.clear();
    InitSettingKeys();
  }

  FakeProfileStore profile;
  SettingsStore store{profile};
  FormSettings form{store};
};

struct LoadCase {
  const char* name;
  FakeProfileStore::Section saved;  // [Monkeys]; empty: no file
  int monkeys;
  std::string target;
  int randomBand;
  int randomMode;
  int rate;
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

class FormSettingsLoadTest : public FormSettingsTest,
                             public testing::WithParamInterface<LoadCase> {};

TEST_P(FormSettingsLoadTest, ReadsTheFiveKeys) {
  const LoadCase& c = GetParam();
  if (!c.saved.empty()) profile.sections["Monkeys"] = c.saved;
  const FormValues values = form.Load();
  EXPECT_EQ(values.monkeys, c.monkeys);
  EXPECT_EQ(values.target, c.target);
  EXPECT_EQ(values.randomBand, c.randomBand);
  EXPECT_EQ(values.randomMode, c.randomMode);
  EXPECT_EQ(values.rate, c.rate);
  EXPECT_EQ(profile.writes, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, FormSettingsLoadTest, testing::Values(
  //       name         saved                                                          monkeys target    band mode rate
  LoadCase{"NoFile",    {},                                                            1,      "STN%d",  0,   0,   0},
  LoadCase{"AllSaved",  {{"Number", "12"}, {"Target", "RUN%d"}, {"RandomBand", "1"},
                         {"RandomMode", "yes"}, {"Rate", "3"}},                        12,     "RUN%d",  1,   1,   3},
  LoadCase{"AsWritten", {{"Number", "7x"}, {"Target", ""}, {"RandomBand", "0"},
                         {"RandomMode", "0"}, {"Rate", ""}},                           7,      "",       0,   0,   0},
  LoadCase{"OtherKeys", {{"Journal", "0"}, {"Seed", "5"}},                             1,      "STN%d",  0,   0,   0}),
  [](const testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(FormSettingsTest, WritesEachChoiceAsTheWindowCommitsIt) {
  form.SaveStart(50, "K%d");
  EXPECT_EQ(profile.sections["Monkeys"],
            (FakeProfileStore::Section{{"Number", "50"}, {"Target", "K%d"}}));
  form.SaveRate(4);
  form.SaveRandomBand(true);
  form.SaveRandomMode(false);
  EXPECT_EQ(profile.sections["Monkeys"], (FakeProfileStore::Section{{"Number", "50"},
                                                                    {"Target", "K%d"},
                                                                    {"Rate", "4"},
                                                                    {"RandomBand", "1"},
                                                                    {"RandomMode", "0"}}));
  EXPECT_EQ(profile.writes, 5);
  form.SaveRandomBand(false);
  EXPECT_EQ(profile.sections["Monkeys"]["RandomBand"], "0");

  const FormValues back = form.Load();
  EXPECT_EQ(back.monkeys, 50);
  EXPECT_EQ(back.target, "K%d");
  EXPECT_EQ(back.rate, 4);
  EXPECT_EQ(back.randomBand, 0);
  EXPECT_EQ(back.randomMode, 0);
}

TEST_F(FormSettingsTest, WithoutTheKeyTableNothingIsReadOrWritten) {
  g_mapSettingKeys.clear();
  profile.sections["Monkeys"]["Number"] = "9";
  const FormValues values = form.Load();
  EXPECT_EQ(values.monkeys, 1);
  EXPECT_EQ(values.target, "");
  form.SaveStart(3, "X%d");
  form.SaveRate(2);
  EXPECT_EQ(profile.writes, 0);
}

}  // namespace
