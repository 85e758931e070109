/*
 * Pins the exact text that StatusText builds from a station name and a MonkeyStatus. Each table
 * row becomes one test, named after the row, and carries its own input and expected line, so a new
 * status needs a new row and no new test body. The rows share no state and may run in any order.
 */
#include "engine/monkey_status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every kind of status with the line the log pane shows for it.
struct StatusTextCase {
  const char* name;
  std::string_view station;
  MonkeyStatus status;
  std::string line;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// StatusTextCase. Failure messages then show the row's name.
void PrintTo(const StatusTextCase& row, std::ostream* out) { *out << row.name; }

class StatusTextTest : public testing::TestWithParam<StatusTextCase> {};

TEST_P(StatusTextTest, IsTheLogPanesLine) {
  const StatusTextCase& c = GetParam();
  // The whole line is compared, brackets and three dots included. The station goes in unescaped:
  // "[A] 7" gives "[[A] 7] Idling...".
  EXPECT_EQ(StatusText(c.station, c.status), c.line);
}

using enum MonkeyStatusKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, StatusTextTest, testing::Values(
  //             name                   station   status                        line
  StatusTextCase{"Started",             "STN1",   {Started},                    "[STN1] Started..."},
  StatusTextCase{"Typing",              "STN12",  {Typing, "DL5ABC"},           "[STN12] Typing DL5ABC..."},
  StatusTextCase{"Idling",              "STN1",   {Idling},                     "[STN1] Idling..."},
  StatusTextCase{"TargetNotFound",      "STN1",   {TargetNotFound},             "[STN1] Target not found..."},
  StatusTextCase{"TargetAdministrator", "STN1",   {TargetAdministrator},        "[STN1] Target runs as administrator..."},
  StatusTextCase{"TargetLost",          "STN1",   {TargetLost},                 "[STN1] Target lost..."},
  StatusTextCase{"TargetNotResponding", "STN1",   {TargetNotResponding},        "[STN1] Target not responding..."},
  StatusTextCase{"Correcting",          "STN1",   {Correcting, "K1ABC"},        "[STN1] Correcting K1ABC..."},
  StatusTextCase{"Abandoning",          "STN1",   {Abandoning, "K1ABC"},        "[STN1] Abandoning K1ABC..."},
  StatusTextCase{"ChangingBand",        "STN1",   {ChangingBand, "40"},         "[STN1] QSY 40..."},
  StatusTextCase{"ChangingMode",        "STN3",   {ChangingMode, "CW"},         "[STN3] Mode CW..."},
  StatusTextCase{"NameAsGiven",         "[A] 7",  {Idling},                     "[[A] 7] Idling..."}),
  [](const testing::TestParamInfo<StatusTextCase>& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
