/*
 * Checks LogBatch against AppendLineToPane, which edits the pane one line at a time. Add collects
 * lines, and Take turns them into a single LogEdit: how much to cut from the front of the shown
 * text and what to append. Apply carries out that edit, and the result must equal the text of the
 * line-by-line way. Take also empties the batch, so later lines start a new edit.
 */
#include "ui/log_batch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference_log_pane.h"

namespace {

// The pane after one batched edit.
std::string Apply(std::string pane, const LogEdit& edit) {
  // The cut may only cover text already shown; batched lines that the limit would drop have to be
  // missing from appended instead. The check is needed because erase quietly shortens a count that
  // is too large.
  EXPECT_LE(edit.cut, pane.size());
  return pane.erase(0, edit.cut) + edit.appended;
}

struct BatchCase {
  const char* name;
  std::string shown;
  std::vector<std::string> lines;
  std::int64_t limit;
};

void PrintTo(const BatchCase& row, std::ostream* out) { *out << row.name; }

class LogBatchTest : public testing::TestWithParam<BatchCase> {};

TEST_P(LogBatchTest, EndsWithTheTextOfOneLineAtATime) {
  const BatchCase& c = GetParam();
  std::string expected = c.shown;
  LogBatch batch;
  for (const std::string& line : c.lines) {
    AppendLineToPane(expected, line, c.limit);
    batch.Add(line);
  }
  // Take is told only the length of the shown text, never the text itself.
  EXPECT_EQ(Apply(c.shown, batch.Take(c.shown.size(), c.limit)), expected);
  EXPECT_TRUE(batch.Empty());
}

// Two characters short of 1000, so k998 + "cc" is exactly 1000 long.
const std::string k998(998, 'a');
const std::string k1500(1500, 'b');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LogBatchTest, testing::Values(
  //        name                     shown            lines                         limit
  BatchCase{"FirstLineAlone",        "",              {"one"},                      30000},
  BatchCase{"LinesAfterCrLf",        "old",           {"one", "two"},               30000},
  BatchCase{"EmptyLines",            "",              {"", "", "x"},                30000},
  BatchCase{"NoCutJustBelow",        k998,            {"x"},                        1999},
  BatchCase{"CutAtTheLimitLessCut",  k998 + "cc",     {"x"},                        2000},
  BatchCase{"CutWithinTheBatch",     k998,            {"xx", "y", "z"},             2000},
  BatchCase{"CutEmptiesShortPane",   "short",         {"x"},                        500},
  BatchCase{"CutsIntoTheBatch",      "s",             {k998, k998, "x", k998, "y"}, 2000},
  BatchCase{"EveryLineCutsTheTop",   k1500,           {"p", "q", "r"},              1000},
  BatchCase{"LimitBelowTheCut",      "",              {"p", "q"},                   0},
  BatchCase{"NothingWaiting",        k1500,           {},                           2000}),
  [](const testing::TestParamInfo<BatchCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST(LogBatchRandomTest, AnyBatchingOfAnyLinesGivesTheSameText) {
  // A fixed seed repeats the same lines and batches on each run.
  std::mt19937 random(20261217);
  for (const std::int64_t limit : {0, 999, 1000, 1500, 3000, 30000}) {
    SCOPED_TRACE(limit);
    std::string expected;
    std::string shown;
    LogBatch batch;
    for (int i = 0; i < 3000; ++i) {
      // Lengths run from 0 to 59, so empty lines occur too, and the letter changes with each line
      // to make a lost or swapped one visible.
      const std::string line(random() % 60, static_cast<char>('a' + i % 26));
      AppendLineToPane(expected, line, limit);
      batch.Add(line);
      // About one line in seven triggers an edit, so batches vary in size and shown lags behind
      // expected in between.
      if (random() % 7 == 0) {
        shown = Apply(shown, batch.Take(shown.size(), limit));
        ASSERT_EQ(shown, expected) << i;
      }
    }
    EXPECT_EQ(Apply(shown, batch.Take(shown.size(), limit)), expected);
  }
}

}  // namespace
