/*
 * Checks how FitSummary shortens a list of log faults to a line that fits. The caller judges the
 * width through a callback, here by counting characters. The first parts stay and a count stands
 * for the others; when not even one part fits, the total alone is shown, and a single part is kept
 * whole at any width.
 */
#include "ui/summary_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kParts = {"STN3 misses 23 of 2,345", "STN5 garbles 2 of 50",
                                         "STN1 misses 1 of 10", "STN7 has 1 unread record"};

struct Case {
  const char* name;
  std::vector<std::string> parts;
  // With kParts, two parts and "; and 2 more logs" take 62 characters, so a width of 60 keeps one
  // part, at 40.
  std::size_t width;  // the most characters that fit
  std::string line;
};

TEST(FitSummaryTest, NamesTheWorstLogsThatFitAndCountsTheRest) {
  const std::vector<Case> cases = {
      {"AllFit", kParts, 200,
       "STN3 misses 23 of 2,345; STN5 garbles 2 of 50; STN1 misses 1 of 10; "
       "STN7 has 1 unread record"},
      {"ThreeOfFour", kParts, 85,
       "STN3 misses 23 of 2,345; STN5 garbles 2 of 50; STN1 misses 1 of 10; and 1 more log"},
      {"OneOfFour", kParts, 60, "STN3 misses 23 of 2,345; and 3 more logs"},
      {"NoneFits", kParts, 30, "4 logs have faults"},
      {"OnePartIsKeptWhole", {"STN2 misses 1 of 4"}, 5, "STN2 misses 1 of 4"},
      {"TheAllClearIsKeptWhole",
       {"All 20 contacts found in 2 logs"},
       10,
       "All 20 contacts found in 2 logs"},
      {"Nothing", {}, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> asked;
    const std::string line = FitSummary(c.parts, [&](std::string_view text) {
      asked.emplace_back(text);
      return text.size() <= c.width;
    });
    EXPECT_EQ(line, c.line);
    // What is shown was measured, unless nothing could be: never a line that was found too wide.
    if (c.parts.size() > 1 && line != std::to_string(c.parts.size()) + " logs have faults") {
      EXPECT_LE(line.size(), c.width);
    }
  }
}

}  // namespace
