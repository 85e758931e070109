/*
 * Checks how a typed line is understood, in two stages. First the line is trimmed and sorted into
 * empty, contact, band, mode, command or cut off; then a contact's text is split into the callsign
 * and the exchange. Both are pure functions of the text, so tables of input and expected result
 * are enough.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "stationsim/entry.h"

namespace stationsim {
namespace {

struct EntryCase {
  const char* line;
  EntryKind kind;
  const char* text;
};

class ClassifyEntryTest : public testing::TestWithParam<EntryCase> {};

// The text is compared along with the kind, so the trimmed line has to be returned even for a
// cut-off entry.
TEST_P(ClassifyEntryTest, TrimsAndClassifies) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(ClassifyEntry(c.line), (Entry{c.kind, c.text}));
}

// A whole-line match is decided before the ending: NOSYNC ends with SYNC, yet it is a command and
// not a cut-off entry. Only commands count as endings, so K1A20 stays a contact. Matching respects
// case, which makes "cw" and "Exit" contacts, and a band or mode followed by more words is a
// contact too.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClassifyEntryTest,
    testing::Values(
        // The blank typed after a callsign is not part of the call.
        EntryCase{"K1ABC ", EntryKind::Contact, "K1ABC"},
        EntryCase{"  W1AW  ", EntryKind::Contact, "W1AW"},
        EntryCase{"DL1 XYZ", EntryKind::Contact, "DL1 XYZ"},
        EntryCase{"F\xE9X", EntryKind::Contact, "F\xE9X"}, EntryCase{"", EntryKind::Empty, ""},
        EntryCase{"   ", EntryKind::Empty, ""}, EntryCase{"160", EntryKind::Band, "160"},
        EntryCase{"80", EntryKind::Band, "80"}, EntryCase{"40", EntryKind::Band, "40"},
        EntryCase{"20 ", EntryKind::Band, "20"}, EntryCase{"15", EntryKind::Band, "15"},
        EntryCase{"10", EntryKind::Band, "10"}, EntryCase{"SSB", EntryKind::Mode, "SSB"},
        EntryCase{" CW", EntryKind::Mode, "CW"}, EntryCase{"NOSYNC", EntryKind::Command, "NOSYNC"},
        EntryCase{"SYNC", EntryKind::Command, "SYNC"},
        EntryCase{"CLEARLOGNOW", EntryKind::Command, "CLEARLOGNOW"},
        EntryCase{"EXIT ", EntryKind::Command, "EXIT"},
        // A command typed into the middle of a callsign.
        EntryCase{"K1ANOSYNC", EntryKind::CutOff, "K1ANOSYNC"},
        EntryCase{"K1ABC SYNC", EntryKind::CutOff, "K1ABC SYNC"},
        EntryCase{"W1CLEARLOGNOW", EntryKind::CutOff, "W1CLEARLOGNOW"},
        EntryCase{"G4EXIT", EntryKind::CutOff, "G4EXIT"},
        // Neither exactly a band, mode or command, nor ending with a command.
        EntryCase{"EXITK1A", EntryKind::Contact, "EXITK1A"},
        EntryCase{"NOSYNCX", EntryKind::Contact, "NOSYNCX"},
        EntryCase{"cw", EntryKind::Contact, "cw"}, EntryCase{"Exit", EntryKind::Contact, "Exit"},
        EntryCase{"20M", EntryKind::Contact, "20M"},
        EntryCase{"14025.5", EntryKind::Contact, "14025.5"},
        EntryCase{"K1A20", EntryKind::Contact, "K1A20"},
        // An exchange after the callsign: a band, mode or command is one word alone.
        EntryCase{"K1ABC 599 05 ", EntryKind::Contact, "K1ABC 599 05"},
        EntryCase{"20 599", EntryKind::Contact, "20 599"},
        EntryCase{"CW 5NN", EntryKind::Contact, "CW 5NN"},
        EntryCase{"K1ABC 599 EXIT", EntryKind::CutOff, "K1ABC 599 EXIT"}));

// The fields are views, so the text behind them has to live as long as the cases do; literals and
// the constants below do.
struct ContactCase {
  std::string_view text;
  std::string_view call;
  std::string_view exchange;
};

class SplitContactTest : public testing::TestWithParam<ContactCase> {};

TEST_P(SplitContactTest, FirstWordIsTheCallTheRestTheExchange) {
  const ContactCase& c = GetParam();
  EXPECT_EQ(SplitContact(c.text), (ContactText{c.call, c.exchange}));
}

const std::string kLongExchange = "599 " + std::string(5000, '7');
// Built from the constant above, which therefore has to be defined first.
const std::string kLongEntry = "K1ABC " + kLongExchange;

// Only the blank character separates words: \xA0 stays inside the callsign. Its literal is split
// in two because a hex escape would otherwise take in the digits of 599. The run of 5000 sevens
// without a blank is one word, so it is all callsign, with no length limit. Text of blanks alone
// gives two empty parts.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitContactTest,
    testing::Values(ContactCase{"K1ABC", "K1ABC", ""},
                    ContactCase{"K1ABC 599 05", "K1ABC", "599 05"},
                    ContactCase{"K1ABC 59 1234", "K1ABC", "59 1234"},
                    // Blanks between the call and the exchange are neither's; inside it they stay.
                    ContactCase{"  K1ABC    599   05  ", "K1ABC", "599   05"},
                    ContactCase{"K1ABC ", "K1ABC", ""}, ContactCase{"", "", ""},
                    ContactCase{"   ", "", ""},
                    ContactCase{"F\xE9X 5\xE9\xE9 \xFF", "F\xE9X", "5\xE9\xE9 \xFF"},
                    ContactCase{"K1ABC\xA0"
                                "599",
                                "K1ABC\xA0"
                                "599",
                                ""},
                    ContactCase{std::string_view(kLongExchange).substr(4),
                                std::string_view(kLongExchange).substr(4), ""},
                    ContactCase{kLongEntry, "K1ABC", kLongExchange}));

// These words also stand in the network's record lines, such as "entry contact K1", so changing
// one changes that format.
TEST(EntryKindNameTest, NamesEveryKind) {
  EXPECT_EQ(EntryKindName(EntryKind::Empty), "empty");
  EXPECT_EQ(EntryKindName(EntryKind::Contact), "contact");
  EXPECT_EQ(EntryKindName(EntryKind::Band), "band");
  EXPECT_EQ(EntryKindName(EntryKind::Mode), "mode");
  EXPECT_EQ(EntryKindName(EntryKind::Command), "command");
  EXPECT_EQ(EntryKindName(EntryKind::CutOff), "cutoff");
}

}  // namespace
}  // namespace stationsim
