/*
 * Checks the two ways to a band name: LogBandOfKhz from a frequency in whole kilohertz and
 * LogBandOfDesignator from a band's written name. Both draw on the same names and give an empty
 * one where nothing fits.
 */
#include "logformat/log_band.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

struct KhzCase {
  std::int64_t khz;
  std::string_view band;
};

// Both edges belong to the band: 1800 and 2000 give 160, while 1799 gives nothing; likewise 7300
// is inside and 7301 is outside.
TEST(LogBandTest, NamesTheBandOfAFrequency) {
  // clang-format off
  const std::vector<KhzCase> cases = {
      {1'800, "160"},    {2'000, "160"},   {1'799, ""},      {3'799, "80"},     {5'357, "60"},
      {7'000, "40"},     {7'300, "40"},    {7'301, ""},      {10'120, "30"},    {14'350, "20"},
      {18'100, "17"},    {21'000, "15"},   {24'900, "12"},   {29'700, "10"},    {50'125, "6"},
      {70'200, "4"},     {144'300, "2"},   {222'100, "222"}, {432'100, "432"},  {903'100, "902"},
      {1'296'100, "1.2G"}, {10'368'100, "10G"}, {0, ""},     {14, ""},          {1'400, ""},
  };
  // clang-format on
  for (const KhzCase& c : cases) {
    EXPECT_EQ(LogBandOfKhz(c.khz), c.band) << c.khz;
  }
}

struct DesignatorCase {
  std::string_view designator;
  std::string_view band;
};

// Letters match in either case but the result is upper case, so 1.2g gives 1.2G. Frequencies such
// as 7000 are left to LogBandOfKhz, and names such as 2m are not accepted.
TEST(LogBandTest, NamesTheBandOfACabrilloDesignator) {
  // clang-format off
  const std::vector<DesignatorCase> cases = {
      {"50", "6"},       {"70", "4"},       {"144", "2"},      {"222", "222"},    {"432", "432"},
      {"902", "902"},    {"1.2G", "1.2G"},  {"1.2g", "1.2G"},  {"2.3G", "2.3G"},  {"3.4G", "3.4G"},
      {"5.7G", "5.7G"},  {"10G", "10G"},    {"24G", "24G"},    {"47G", "47G"},    {"75G", "75G"},
      {"122G", "122G"},  {"134G", "134G"},  {"241G", "241G"},  {"LIGHT", "LIGHT"}, {"light", "LIGHT"},
      {"14", ""},        {"7000", ""},      {"2m", ""},        {"", ""},          {"1.2", ""},
  };
  // clang-format on
  for (const DesignatorCase& c : cases) {
    EXPECT_EQ(LogBandOfDesignator(c.designator), c.band) << c.designator;
  }
}

}  // namespace
