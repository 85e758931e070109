#pragma once

#include <string>
#include <string_view>

// A station-name pattern is printf-style text applied to one int, the station number: it holds at
// most one conversion, d or i with optional flags ("-+ 0"; "#" is undefined for them), width and
// precision of up to three digits each, and "%%" stands for a percent sign. A pattern is user text,
// so it only ever reaches the formatter once it is known to follow that rule.
enum class StationPatternKind {
  Invalid,   // breaks the rule
  Constant,  // no conversion: every station gets the same name
  Numbered,  // one conversion of the station number
};

StationPatternKind ClassifyStationPattern(std::string_view pattern);

// The name of station number in the pattern's network. A pattern that breaks the rule is taken as
// plain text: the name is the pattern itself, with nothing formatted.
std::string FormatStationName(std::string_view pattern, int number);
