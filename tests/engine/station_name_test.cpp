/*
 * Checks how a station name pattern is sorted into one of three kinds and turned into a name. A
 * table gives each pattern its kind and the name it yields for station 7, and one parameterized
 * test runs both functions on every row. Two further tests cover the widest field and a NUL inside
 * the pattern.
 */
#include <gtest/gtest.h>

#include "engine/station_name.h"

namespace {

struct PatternCase {
  const char* pattern;
  StationPatternKind kind;
  const char* nameOfStation7;
};

class StationPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(StationPatternTest, ClassifiesAndFormats) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(ClassifyStationPattern(c.pattern), c.kind);
  EXPECT_EQ(FormatStationName(c.pattern, 7), c.nameOfStation7);
}

// A numbered pattern has exactly one int conversion; "%%" is a literal percent sign and does not
// count as one, so "100%% %d" is accepted and "%d%d" is not. In "%-+3d|" the sign and the 7 fill
// two of three columns, and the bar makes the trailing blank visible.
INSTANTIATE_TEST_SUITE_P(
    Patterns, StationPatternTest,
    testing::Values(PatternCase{"STN%d", StationPatternKind::Numbered, "STN7"},
                    PatternCase{"STN%02d", StationPatternKind::Numbered, "STN07"},
                    PatternCase{"S%i-A", StationPatternKind::Numbered, "S7-A"},
                    PatternCase{"%-+3d|", StationPatternKind::Numbered, "+7 |"},
                    PatternCase{"STN%.3d", StationPatternKind::Numbered, "STN007"},
                    PatternCase{"100%% %d", StationPatternKind::Numbered, "100% 7"},
                    PatternCase{"RUN", StationPatternKind::Constant, "RUN"},
                    PatternCase{"", StationPatternKind::Constant, ""},
                    PatternCase{"50%%", StationPatternKind::Constant, "50%"},
                    // Anything else is shown as typed and never reaches the formatter.
                    PatternCase{"STN%s", StationPatternKind::Invalid, "STN%s"},
                    PatternCase{"%d%d", StationPatternKind::Invalid, "%d%d"},
                    PatternCase{"%n", StationPatternKind::Invalid, "%n"},
                    PatternCase{"%ld", StationPatternKind::Invalid, "%ld"},
                    PatternCase{"%*d", StationPatternKind::Invalid, "%*d"},
                    PatternCase{"%x", StationPatternKind::Invalid, "%x"},
                    // "#" is undefined for an int conversion.
                    PatternCase{"STN%#d", StationPatternKind::Invalid, "STN%#d"},
                    PatternCase{"%-#05i", StationPatternKind::Invalid, "%-#05i"},
                    PatternCase{"STN%", StationPatternKind::Invalid, "STN%"},
                    PatternCase{"%9999d", StationPatternKind::Invalid, "%9999d"},
                    PatternCase{"%.9999d", StationPatternKind::Invalid, "%.9999d"}));

// The result is 998 blanks and the digit, so a shorter fixed buffer would cut it.
TEST(StationNameTest, WidestAllowedFieldIsFormattedWhole) {
  EXPECT_EQ(FormatStationName("%999d", 1).size(), 999u);
}

TEST(StationNameTest, EmbeddedNulIsRefused) {
  // The length is given because a view made from the literal alone would end at the NUL and hold
  // just "A", a constant pattern.
  EXPECT_EQ(ClassifyStationPattern(std::string_view("A\0%d", 4)), StationPatternKind::Invalid);
}

}  // namespace
