/*
 * Checks CleanCommand against a table: white space at the front is skipped, then characters are
 * kept up to the first that is not a capital, digit, point or slash, so "SYNC NOW" gives "SYNC"
 * and "sync" gives nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/command_text.h"

namespace {

struct CommandCase {
  std::string typed;
  std::string sent;
};

class CleanCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CleanCommandTest, KeepsTheLeadingRunOfCommandCharacters) {
  EXPECT_EQ(CleanCommand(GetParam().typed), GetParam().sent);
}

// The literals break after \xE9 because a hex escape would otherwise take the C or A that follows
// as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Commands, CleanCommandTest,
    testing::Values(CommandCase{"  SYNC  ", "SYNC"}, CommandCase{"SYNC NOW", "SYNC"},
                    CommandCase{"14025.5", "14025.5"}, CommandCase{"DL/K1ABC/P", "DL/K1ABC/P"},
                    CommandCase{"#SYNC", ""}, CommandCase{"    ", ""}, CommandCase{"", ""},
                    CommandCase{"\tSYNC\n", "SYNC"}, CommandCase{"\v\f\rCW\r", "CW"},
                    CommandCase{"SY\tNC", "SY"},
                    CommandCase{"AB\xE9"
                                "CD",
                                "AB"},
                    CommandCase{"\xE9"
                                "AB",
                                ""},
                    CommandCase{"sync", ""}, CommandCase{"SYNC-1", "SYNC"},
                    CommandCase{"\xA0SYNC", ""}));

}  // namespace
