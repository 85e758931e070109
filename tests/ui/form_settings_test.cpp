/*
 * Runs FormSettings over a SettingsStore backed by a FakeProfileStore, whose sections and write
 * count the tests inspect. Load turns the [Monkeys] keys into FormValues, and the Save methods
 * write the same keys back. Both depend on the global g_mapSettingKeys being filled first.
 * ReadMixField, which parses the mix text, is also tested by itself.
 */
#include "ui/form_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/setting_keys.h"
#include "support/fake_profile_store.h"

namespace {

// Each test starts with a freshly filled key table. The map is global and one test below empties
// it, so without this the outcome would depend on the order in which the tests run.
class FormSettingsTest : public testing::Test {
 protected:
  FormSettingsTest() {
    g_mapSettingKeys.clear();
    InitSettingKeys();
  }

  // Members are initialised in the order they are declared, so profile must come before store and
  // store before form. Tests change profile after construction and expect form to see it.
  FakeProfileStore profile;
  SettingsStore store{profile};
  FormSettings form{store};
};

// The table's defaults, as the form shows them.
const int kNumber = ParseSettingInt(SettingDefault(SETTING_NUMBER));
// The expected values come from the table rather than from literals, so a changed default moves
// them with it.
const std::string kTarget(SettingDefault(SETTING_TARGET));
const int kRandomBand = ParseSettingBool(SettingDefault(SETTING_RANDOMBAND));
const int kRandomMode = ParseSettingBool(SettingDefault(SETTING_RANDOMMODE));
const int kRate = ParseSettingInt(SettingDefault(SETTING_RATE));

struct LoadCase {
  const char* name;
  FakeProfileStore::Section saved;  // [Monkeys]; empty: no file
  int monkeys;
  std::string target;
  int randomBand;
  int randomMode;
  int rate;
  // The members from here on have defaults, so that a row about the older keys can end at its
  // rate.
  std::string mix = "";
  // The full message when a saved mix is rejected. It stays empty when the mix is accepted, blank
  // or not saved.
  std::string mixIgnored = "";
  ExchangeKind exchange = ExchangeKind::None;
  std::string exchangeIgnored = "";
};

// GoogleTest finds this by the argument's type and prints the row's name instead of its raw bytes
// when a test fails.
void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

class FormSettingsLoadTest : public FormSettingsTest,
                             public testing::WithParamInterface<LoadCase> {};

// A key that is present but blank is not replaced by its default: an empty Target stays empty and
// an empty Rate reads as 0. Number "7x" reads as 7. A blank Mix comes back as typed, while a
// faulty one comes back empty with the reason in mixIgnored. Exchange ignores surrounding spaces
// and case, so " Serial " is Serial.
TEST_P(FormSettingsLoadTest, ReadsTheSixKeys) {
  const LoadCase& c = GetParam();
  // Assigning an empty section would still create [Monkeys], and NoFile is meant to run without
  // the section.
  if (!c.saved.empty()) profile.sections["Monkeys"] = c.saved;
  const FormValues values = form.Load();
  EXPECT_EQ(values.monkeys, c.monkeys);
  EXPECT_EQ(values.target, c.target);
  EXPECT_EQ(values.randomBand, c.randomBand);
  EXPECT_EQ(values.randomMode, c.randomMode);
  EXPECT_EQ(values.rate, c.rate);
  EXPECT_EQ(values.mix, c.mix);
  EXPECT_EQ(values.mixIgnored, c.mixIgnored);
  EXPECT_EQ(values.exchange, c.exchange);
  EXPECT_EQ(values.exchangeIgnored, c.exchangeIgnored);
  // Loading must not write, even where a default fills in for a key or a saved value is rejected.
  EXPECT_EQ(profile.writes, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, FormSettingsLoadTest, testing::Values(
  //       name         saved                                                          monkeys target    band mode rate
  LoadCase{"NoFile",    {},                                                            kNumber, kTarget, kRandomBand, kRandomMode, kRate},
  LoadCase{"AllSaved",  {{"Number", "12"}, {"Target", "RUN%d"}, {"RandomBand", "1"},
                         {"RandomMode", "yes"}, {"Rate", "3"}},                        12,     "RUN%d",  1,   1,   3},
  LoadCase{"AsWritten", {{"Number", "7x"}, {"Target", ""}, {"RandomBand", "0"},
                         {"RandomMode", "0"}, {"Rate", ""}},                           7,      "",       0,   0,   0},
  LoadCase{"OtherKeys", {{"Journal", "0"}, {"Seed", "5"}},                             kNumber, kTarget, kRandomBand, kRandomMode, kRate},
  LoadCase{"Mix",       {{"Mix", "contact:90, dupe:10"}},                               kNumber, kTarget, kRandomBand, kRandomMode, kRate, "contact:90, dupe:10"},
  LoadCase{"BlankMix",  {{"Mix", "  "}},                                                kNumber, kTarget, kRandomBand, kRandomMode, kRate, "  "},
  LoadCase{"WrongMix",  {{"Mix", "contact:90"}},                                        kNumber, kTarget, kRandomBand, kRandomMode, kRate, "",
           "Mix=contact:90 in Vorkaple.ini ignored. The shares of the mix add up to 90, not 100. The Monkeys make contacts only."},
  LoadCase{"UnknownKind", {{"Mix", "contact:50,typo:50"}},                              kNumber, kTarget, kRandomBand, kRandomMode, kRate, "",
           "Mix=contact:50,typo:50 in Vorkaple.ini ignored. The mix names the unknown kind \"typo\" (known: contact, corrected, abandoned, dupe, band, mode). The Monkeys make contacts only."},
  LoadCase{"Exchange",  {{"Exchange", "zone"}},                                          kNumber, kTarget, kRandomBand, kRandomMode, kRate, "", "", ExchangeKind::Zone},
  LoadCase{"ExchangeAsTyped", {{"Exchange", " Serial "}},                                kNumber, kTarget, kRandomBand, kRandomMode, kRate, "", "", ExchangeKind::Serial},
  LoadCase{"BlankExchange", {{"Exchange", ""}},                                          kNumber, kTarget, kRandomBand, kRandomMode, kRate, "", "", ExchangeKind::None},
  LoadCase{"WrongExchange", {{"Exchange", "cqz"}, {"Mix", "dupe:100"}},                  kNumber, kTarget, kRandomBand, kRandomMode, kRate, "dupe:100", "", ExchangeKind::None,
           "Exchange=cqz in Vorkaple.ini ignored. The exchange is none, zone or serial. The Monkeys type the callsign alone."}),
  [](const testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(FormSettingsTest, WritesEachChoiceAsTheWindowCommitsIt) {
  form.SaveStart(50, "K%d", "contact:90,band:10");
  // The whole section is compared, so a key written too early, such as Rate or Exchange, would
  // fail here.
  EXPECT_EQ(profile.sections["Monkeys"],
            (FakeProfileStore::Section{
                {"Number", "50"}, {"Target", "K%d"}, {"Mix", "contact:90,band:10"}}));
  form.SaveRate(4);
  form.SaveRandomBand(true);
  form.SaveRandomMode(false);
  EXPECT_EQ(profile.sections["Monkeys"], (FakeProfileStore::Section{{"Number", "50"},
                                                                    {"Target", "K%d"},
                                                                    {"Mix", "contact:90,band:10"},
                                                                    {"Rate", "4"},
                                                                    {"RandomBand", "1"},
                                                                    {"RandomMode", "0"}}));
  // Three writes come from SaveStart and one from each of the three calls after it.
  EXPECT_EQ(profile.writes, 6);
  form.SaveRandomBand(false);
  EXPECT_EQ(profile.sections["Monkeys"]["RandomBand"], "0");

  const FormValues back = form.Load();
  EXPECT_EQ(back.monkeys, 50);
  EXPECT_EQ(back.target, "K%d");
  EXPECT_EQ(back.rate, 4);
  EXPECT_EQ(back.randomBand, 0);
  EXPECT_EQ(back.randomMode, 0);
  EXPECT_EQ(back.mix, "contact:90,band:10");
  // An empty mix has to replace the saved one. If SaveStart skipped it, Load would still return
  // "contact:90,band:10".
  form.SaveStart(50, "K%d", "");
  EXPECT_EQ(form.Load().mix, "");
  form.SaveExchange(ExchangeKind::Serial);
  EXPECT_EQ(profile.sections["Monkeys"]["Exchange"], "serial");
  EXPECT_EQ(form.Load().exchange, ExchangeKind::Serial);
}

// Blank text is a valid mix equal to a default ActionMix, so it must not leave a message in error.
TEST(MixFieldTest, BlankIsContactsOnlyAndAFaultIsNamed) {
  std::string error;
  for (const char* blank : {"", " ", " \t "}) {
    EXPECT_EQ(ReadMixField(blank, error), ActionMix{}) << '"' << blank << '"';
  }
  EXPECT_EQ(error, "");
  // Spaces around the entries are accepted, and ActionMixText writes the mix back without them.
  const auto mix = ReadMixField(" contact:98 , mode:2", error);
  ASSERT_TRUE(mix);
  EXPECT_EQ(ActionMixText(*mix), "contact:98,mode:2");
  // The shares still add up to 100 (98 + 2 + 0), so the repeated kind is the only fault left to
  // report.
  EXPECT_FALSE(ReadMixField("contact:98,mode:2,mode:0", error));
  EXPECT_EQ(error, "The mix gives the kind \"mode\" twice.");
}

TEST_F(FormSettingsTest, WithoutTheKeyTableNothingIsReadOrWritten) {
  g_mapSettingKeys.clear();
  // Set directly in the map, which does not count as a write. A Load that still found the key
  // would return 9.
  profile.sections["Monkeys"]["Number"] = "9";
  const FormValues values = form.Load();
  // With no key table, Load falls back on the initial values of FormValues, not on the defaults of
  // the table.
  EXPECT_EQ(values.monkeys, FormValues{}.monkeys);
  EXPECT_EQ(values.target, FormValues{}.target);
  form.SaveStart(3, "X%d", "dupe:100");
  form.SaveRate(2);
  EXPECT_EQ(profile.writes, 0);
}

}  // namespace
