/*
 * Checks the band helpers that comparing a typed contact with a log relies on. Band names and
 * frequencies in MHz are brought to one spelling such as "20m", with an empty string for no band,
 * and Misfiled then compares band and mode, leaving out what either side does not say.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "reconcile/bands.h"

namespace reconcile {
namespace {

TEST(BandsTest, NamesFrequenciesAndWhatCountsAsMisfiled) {
  struct NameCase {
    std::string_view text, band;
  };
  // Only the first element names its type, which is enough for the compiler to deduce the list's
  // element type. "21" gives nothing because a name is a wavelength, not a frequency.
  for (const NameCase& c : {NameCase{"20m", "20m"},
                            {"20M", "20m"},
                            {"20", "20m"},
                            {"160", "160m"},
                            {"70CM", "70cm"},
                            {"1.25", "1.25m"},
                            {"70c", ""},
                            {"21", ""},
                            {"20 m", ""},
                            {"", ""}}) {
    EXPECT_EQ(BandName(c.text), c.band) << c.text;
  }
  struct FrequencyCase {
    std::string_view mhz, band;
  };
  // Both band edges count as inside: 14 and 14.350 are 20m, while 13.999999 and 14.3501 are not.
  for (const FrequencyCase& c : {FrequencyCase{"14.025", "20m"},
                                 {"14", "20m"},
                                 {"14.350", "20m"},
                                 {"14.3501", ""},
                                 {" 7.1 ", "40m"},
                                 {"0.1360", "2190m"},
                                 {"432.100", "70cm"},
                                 {"10368", "3cm"},
                                 {"13.999999", ""},
                                 {".", ""},
                                 {"14,025", ""},
                                 {"", ""},
                                 {"999999999", ""}}) {
    EXPECT_EQ(BandOfFrequency(c.mhz), c.band) << c.mhz;
  }
  // A difference in band or in mode is enough, but spelling does not count: "20M" with "cw" equals
  // "20m" with "CW".
  EXPECT_TRUE(Misfiled("20m", "CW", "40m", "CW"));
  EXPECT_TRUE(Misfiled("20m", "CW", "20M", "SSB"));
  EXPECT_FALSE(Misfiled("20m", "CW", "20M", "cw"));
  EXPECT_FALSE(Misfiled("20", "CW", "20m", "CW"));
  EXPECT_FALSE(Misfiled("", "", "40m", "SSB")) << "typed before any band line";
  EXPECT_FALSE(Misfiled("20m", "CW", "", "")) << "the log does not say";
  EXPECT_FALSE(Misfiled("20m", "CW", "2O", "CW")) << "no band: not checked";
}

}  // namespace
}  // namespace reconcile
