/*
 * Checks LooksLikeCallsign, which judges one field by its shape alone, against calls, grids,
 * exchange fields and malformed text.
 */
#include "logformat/callsign_shape.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct ShapeCase {
  std::string_view field;
  bool callsign;
};

// Letter case does not matter, and a slash may join a prefix or suffix to a call: I2/K3LR and
// W1AW/5 pass, while K1/ and HANS/124 fail, having no full call on either side.
TEST(CallsignShapeTest, TellsCallsignsFromExchangeFields) {
  // clang-format off
  const std::vector<ShapeCase> cases = {
      {"K1LZ", true},     {"9A5Y", true},     {"4S7TWG", true},    {"2E0ABC", true},
      {"E73A", true},     {"k6lrn", true},    {"I2/K3LR", true},   {"W1AW/5", true},
      {"K9TMS/R", true},  {"WK1DS/YOTA", true}, {"KJ1K/R", true},
      // Grids, and calls shaped like grids, are no calls: the file's layout places those.
      {"FN31", false},    {"fn21", false},    {"FN31IT", false},   {"CQ25MD", false},
      {"10A", false},     {"4A", false},      {"1E", false},       {"599", false},
      {"0001", false},    {"MD", false},      {"NTC85", false},    {"599VANNI164", false},
      {"HANS/124", false}, {"KEITH-106", false}, {"599-119", false}, {"K0KWH1", false},
      {"", false},        {"/", false},       {"K1/", false},      {"WB8", false},
  };
  // clang-format on
  for (const ShapeCase& c : cases) {
    // The field is printed on failure to tell which row it was.
    EXPECT_EQ(LooksLikeCallsign(c.field), c.callsign) << c.field;
  }
}

}  // namespace
