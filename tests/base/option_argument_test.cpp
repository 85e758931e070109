/*
 * Checks how a command line argument is split into an option name and a value, and how a missing
 * value is taken from the argument after it. ReadOption does the split; OptionValue works on its
 * result and moves the caller's index when it uses the next argument.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/option_argument.h"

namespace {

// An empty value, as in "--adif=", differs from no value at all.
TEST(OptionArgumentTest, OnlyDoubleDashOptionsSplitAtTheirFirstEquals) {
  struct Case {
    std::string_view argument;
    std::string_view name;
    std::optional<std::string_view> value;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"--first=3",     "--first", "3"},
      {"--pattern=a=b", "--pattern", "a=b"},
      {"--adif=",       "--adif",  ""},
      {"--first",       "--first", std::nullopt},
      {"-h=x",          "-h=x",    std::nullopt},
      {"STN1=a.adi",    "STN1=a.adi", std::nullopt},
      {"",              "",        std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    const OptionArgument option = ReadOption(c.argument);
    EXPECT_EQ(option.name, c.name) << c.argument;
    EXPECT_EQ(option.value, c.value) << c.argument;
  }
}

TEST(OptionArgumentTest, ValueIsItsOwnOrTheNextArgument) {
  const std::vector<std::string_view> args = {"--first=3", "--stations", "--op", "--record"};
  std::string error;
  std::size_t at = 0;
  EXPECT_EQ(OptionValue(ReadOption(args[at]), args, at, error), "3");
  EXPECT_EQ(at, 0u);
  at = 1;
  // The next argument is taken even though it looks like an option, and the index moves onto it.
  EXPECT_EQ(OptionValue(ReadOption(args[at]), args, at, error), "--op");
  EXPECT_EQ(at, 2u);
  at = 3;
  // Nothing follows the last argument, so the index stays and the error names the option.
  EXPECT_EQ(OptionValue(ReadOption(args[at]), args, at, error), std::nullopt);
  EXPECT_EQ(at, 3u);
  EXPECT_EQ(error, "--record needs a value");
}

}  // namespace
