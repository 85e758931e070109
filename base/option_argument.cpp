/*
 * Splits options into views of the caller's argument text, which must outlive the results.
 */
#include "base/option_argument.h"

OptionArgument ReadOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos) {
    return {argument, std::nullopt};
  }
  // --name=a=b gives the value a=b, and --name= an empty value that still counts as given.
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::optional<std::string_view> OptionValue(const OptionArgument& option,
                                            const std::vector<std::string_view>& args,
                                            std::size_t& at, std::string& error) {
  if (option.value) {
    return option.value;
  }
  if (at + 1 >= args.size()) {
    error = std::string(option.name) + " needs a value";
    return std::nullopt;
  }
  // Leaves at on the value, so a loop that then steps on skips it.
  return args[++at];
}
