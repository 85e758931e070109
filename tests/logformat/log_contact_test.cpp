/*
 * Pins how a log's two-letter mode becomes the logger's mode: "PH" and "ph" both give SSB, while
 * text outside those codes, even "SSB" itself, gives an empty string.
 */
#include "logformat/log_contact.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct ModeCase {
  std::string_view logged;
  std::string_view logger;
};

TEST(LogContactTest, MapsTheLogsModesToTheLoggers) {
  // clang-format off
  const std::vector<ModeCase> cases = {
      {"CW", "CW"}, {"PH", "SSB"}, {"FM", "FM"}, {"RY", "RTTY"}, {"DG", "DIGI"}, {"ph", "SSB"},
      {"SSB", ""},  {"DI", ""},    {"CW/Digital", ""},           {"", ""},
  };
  // clang-format on
  for (const ModeCase& c : cases) {
    EXPECT_EQ(LoggerModeOf(c.logged), c.logger) << c.logged;
  }
}

}  // namespace
