#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The argument reader the programs' option parsers share.

// One argument read as an option: "--name=value" is split at its first '='; any other argument is
// a name alone.
struct OptionArgument {
  std::string_view name;
  std::optional<std::string_view> value;
};
OptionArgument ReadOption(std::string_view argument);

// The value of an option that takes one: its own after '=', else the next argument, with at moved
// onto it. Nothing, and "<name> needs a value" in error, when no argument is left.
std::optional<std::string_view> OptionValue(const OptionArgument& option,
                                            const std::vector<std::string_view>& args,
                                            std::size_t& at, std::string& error);
