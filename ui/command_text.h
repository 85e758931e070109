#pragma once

#include <string>
#include <string_view>

// The characters a free logger command may consist of.
inline constexpr std::string_view COMMAND_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ/0123456789.";

// A free command made fit to type into the loggers: white space (space, tab, line feed, vertical
// tab, form feed, carriage return; nothing else, whatever the locale) trimmed from both ends, then
// only the leading run of COMMAND_CHARS kept. Empty when the text starts with anything else.
std::string CleanCommand(std::string_view text);
