#include "ui/chosen_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct SplitCase {
  const char* name;
  std::string buffer;
  std::vector<std::string> paths;
};

class SplitChosenFilesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitChosenFilesTest, GivesFullPaths) {
  EXPECT_EQ(SplitChosenFiles(GetParam().buffer), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, SplitChosenFilesTest,
    testing::Values(
        SplitCase{"Nothing", "\0\0"s, {}},
        SplitCase{"OneFile", "C:\\logs\\STN1.adi\0\0"s, {"C:\\logs\\STN1.adi"}},
        SplitCase{"SeveralInAFolder",
                  "C:\\logs\0STN1.adi\0STN2.adif\0\0"s,
                  {"C:\\logs\\STN1.adi", "C:\\logs\\STN2.adif"}},
        SplitCase{"SeveralAtTheRoot", "C:\\\0a.adi\0b.adi\0\0"s, {"C:\\a.adi", "C:\\b.adi"}},
        SplitCase{"AFullPathAmongNames",
                  "C:\\logs\0STN1.adi\0D:\\other\\STN2.adi\0\\\\pc\\share\\STN3.adi\0\0"s,
                  {"C:\\logs\\STN1.adi", "D:\\other\\STN2.adi", "\\\\pc\\share\\STN3.adi"}},
        SplitCase{"NoFinalTerminator", "C:\\logs\0STN1.adi"s, {"C:\\logs\\STN1.adi"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
