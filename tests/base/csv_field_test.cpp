/*
 * Checks that AppendCsvField adds a field to a line and puts it in quotes only when it holds a
 * comma, a quote, a carriage return or a line feed. Blanks, slashes, NULs and high bytes pass
 * through unquoted and unchanged.
 */
#include "base/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FieldCase {
  const char* name;
  std::string field;
  std::string written;
};

class CsvFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotedOnlyWhenItMustBe) {
  // Starts with text so that a function that replaced the line instead of appending would fail.
  std::string line = "x,";
  AppendCsvField(line, GetParam().field);
  EXPECT_EQ(line, "x," + GetParam().written);
}

// LoneQuote shows the doubling: one quote becomes two, and the enclosing pair makes four.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    testing::Values(FieldCase{"Plain", "K1ABC", "K1ABC"}, FieldCase{"Empty", "", ""},
                    FieldCase{"TrailingBlank", "K1ABC ", "K1ABC "},
                    FieldCase{"Slash", "DL/K1ABC/P", "DL/K1ABC/P"},
                    FieldCase{"Comma", "A,B", "\"A,B\""},
                    FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    FieldCase{"LoneQuote", "\"", "\"\"\"\""},
                    FieldCase{"CarriageReturn", "K1\r", "\"K1\r\""},
                    FieldCase{"LineFeed", "a\nb", "\"a\nb\""},
                    FieldCase{"BytesAboveSevenBitsKept", "\xE9Z\xFF", "\xE9Z\xFF"},
                    FieldCase{"NulKept", std::string("A\0B", 3), std::string("A\0B", 3)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
