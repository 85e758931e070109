/*
 * Checks ParseCallsigns twice over one table of line cases. Each case is first parsed alone and
 * compared with its listed callsigns. Then it is repeated into an image of over 2200 bytes and
 * shifted by 0 to 64 bytes, and the result is compared with ReferenceCallsigns, a plain loop over
 * the same rules. At each shift the counts of IndexCallsigns and IndexPieceByPiece must also
 * agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/callsign_index.h"
#include "data/master_scp.h"

namespace {

using namespace std::string_literals;

std::vector<std::string> Parse(std::string bytes) {
  const CallsignList list = ParseCallsigns(std::move(bytes));
  std::vector<std::string> callsigns;
  for (std::size_t i = 0; i < list.size(); ++i) callsigns.emplace_back(list[i]);
  return callsigns;
}

// The line rules written out plainly, to check the loader against on larger images.
std::vector<std::string> ReferenceCallsigns(const std::string& bytes) {
  // Both sets contain a NUL, so their lengths are given; without them the string would end at the
  // NUL, leaving this one empty.
  const std::string skipFirst("\0\n\r#", 4);
  const std::string tokenEnds(" \t\r\n\0", 5);
  std::vector<std::string> callsigns;
  for (std::size_t at = 0; at < bytes.size();) {
    // A piece ends after its line feed or at 1022 bytes, whichever comes first. It holds at least
    // one byte, so the loop advances and piece[0] exists.
    std::string piece = bytes.substr(at, 1022);
    if (const std::size_t lineFeed = piece.find('\n'); lineFeed != std::string::npos) {
      piece.resize(lineFeed + 1);
    }
    at += piece.size();
    if (skipFirst.find(piece[0]) != std::string::npos) continue;
    const std::string token = piece.substr(0, piece.find_first_of(tokenEnds));
    // A line starting with a blank or tab has an empty token. VER20230502 has 3 + 8 = 11
    // characters and is dropped; VER2023050 has 10 and stays.
    if (token.empty() || (token.size() == 11 && token.starts_with("VER"))) continue;
    callsigns.push_back(token);
  }
  return callsigns;
}

std::string Run(std::size_t length, char c = 'A') { return std::string(length, c); }

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> callsigns;
};

class MasterScpTest : public testing::TestWithParam<LineCase> {};

TEST_P(MasterScpTest, TakesTheCallsignsOfTheLines) {
  EXPECT_EQ(Parse(GetParam().bytes), GetParam().callsigns);
}

// The same lines again and again, at every alignment, so that they also reach the loader's
// block-wise classification and its marks.
TEST_P(MasterScpTest, SameCallsignsWhereverTheLinesLie) {
  // The line feed before W1AW ends a case that has none of its own, so the next repetition starts
  // on a fresh line.
  std::string repeated;
  while (repeated.size() < 2200) repeated += GetParam().bytes + "\nW1AW\n";
  for (std::size_t shift = 0; shift <= 64; ++shift) {
    // Even shifts add empty lines, while odd ones lengthen the first line with A's and so change
    // its callsign. That is why the reference, not the case's own list, gives the expected result.
    const std::string bytes = std::string(shift, shift % 2 == 0 ? '\n' : 'A') + repeated;
    ASSERT_EQ(IndexCallsigns(bytes).count, IndexPieceByPiece(bytes).count) << "shift " << shift;
    ASSERT_EQ(Parse(bytes), ReferenceCallsigns(bytes)) << "shift " << shift;
  }
}

// Cases with a NUL inside need the s suffix to keep the bytes after it. "\x01" stands apart from
// "C" because a hex escape would take in the C as another digit. K1ABC and 1017 blanks make
// exactly 1022 bytes, so W2XYZ opens the next piece; K1ABC, a blank and 1000 dots stay within one
// piece, and the dots are dropped.
INSTANTIATE_TEST_SUITE_P(
    LineRules, MasterScpTest,
    testing::Values(
        LineCase{"Empty", "", {}},
        LineCase{"InFileOrderCaseKept", "w1aw\nDL1ABC\nja1xyz\n", {"w1aw", "DL1ABC", "ja1xyz"}},
        LineCase{"DuplicatesKept", "K1ABC\nK1ABC\n", {"K1ABC", "K1ABC"}},
        LineCase{"LastLineWithoutEnd", "K1ABC\nW2XYZ", {"K1ABC", "W2XYZ"}},
        LineCase{"CrLfAsLf", "K1ABC\r\nW2XYZ\n", {"K1ABC", "W2XYZ"}},
        LineCase{"CutAtBlank", "K1ABC rest of line\n", {"K1ABC"}},
        LineCase{"CutAtTab", "K1ABC\tX\n", {"K1ABC"}},
        LineCase{"CutAtCarriageReturn", "K1ABC\rW2XYZ\n", {"K1ABC"}},
        LineCase{"CutAtNul", "K1\0ABC\nW2XYZ\n"s, {"K1", "W2XYZ"}},
        LineCase{"SkippedLines", "#K1ABC\n K2ABC\n\tK3ABC\n\n\r\n\0K4ABC\nK5ABC\n"s, {"K5ABC"}},
        LineCase{"OtherBytesKept", "\x1A\x7F\xC4\xFF-/?\n", {"\x1A\x7F\xC4\xFF-/?"}},
        LineCase{"VersionLineSkipped", "VER20230502\nVER20230502 x\nK1ABC\n", {"K1ABC"}},
        LineCase{"VersionLookalikesKept",
                 "VER2023050\nVER202305021\nver20230502\nVEr20230502\n",
                 {"VER2023050", "VER202305021", "ver20230502", "VEr20230502"}},
        // The reader takes at most 1022 bytes at a time, and each piece counts as a line.
        LineCase{"LongLineInTwoPieces", Run(2000) + "\nK1ABC\n", {Run(1022), Run(978), "K1ABC"}},
        LineCase{"LongLastLineInPieces", Run(3000), {Run(1022), Run(1022), Run(956)}},
        LineCase{"FullPieceThenLineFeed", Run(1022) + "\nK1ABC\n", {Run(1022), "K1ABC"}},
        LineCase{"FullPieceThenCrLf", Run(1022) + "\r\nK1ABC\n", {Run(1022), "K1ABC"}},
        LineCase{"PieceWithLineFeed", Run(1021) + "\nK1ABC\n", {Run(1021), "K1ABC"}},
        LineCase{"OneByteOver", Run(1023) + "\n", {Run(1022), "A"}},
        LineCase{"RestOfLineTakenAsLine",
                 "K1ABC"s + Run(1017, ' ') + "W2XYZ more\n",
                 {"K1ABC", "W2XYZ"}},
        LineCase{"RestOfLineSkippedAsComment", Run(1022) + "#W2XYZ\n", {Run(1022)}},
        LineCase{"RestOfCommentTakenAsLine", Run(1022, '#') + "W2XYZ\n", {"W2XYZ"}},
        LineCase{"NearlyLongLine", "K1ABC "s + Run(1000, '.') + "\n", {"K1ABC"}},
        LineCase{"RareFirstBytes",
                 "!A\n\"B\n\x01"
                 "C\nVE3ABC\nV\nVE\nVER\n",
                 {"!A", "\"B",
                  "\x01"
                  "C",
                  "VE3ABC", "V", "VE", "VER"}}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

}  // namespace
