/*
 * Ties the writing of note texts to their reading. The table builds notes with UndeliveredText,
 * RefusedText and LineSubject and hands them to IsLineNote and UndeliveredCallsign, so a change of
 * format on one side alone fails here. The last test pins the exact texts and event names.
 */
#include "engine/typing_event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Notes as the engine writes them, and what a reader makes of them again.
struct NoteTextCase {
  const char* name;
  std::string text;
  // True when the subject came from LineSubject, as in "mode SSB". A contact's note starts with
  // the bare callsign, so the callsign BAND must still count as a contact.
  bool line;
  std::string_view callsign;  // of an undelivered contact's note
};

class NoteTextTest : public testing::TestWithParam<NoteTextCase> {};

TEST_P(NoteTextTest, ContactOrLine) {
  const NoteTextCase& c = GetParam();
  EXPECT_EQ(IsLineNote(c.text), c.line);
  // Left empty for line notes and for a refused contact, whose text is the reason alone and holds
  // no callsign to extract.
  if (!c.callsign.empty()) {
    // The callsign ends at the last key: "A;delivered=B;delivered=A" must give "A;delivered=B",
    // where stopping at the first key would give "A".
    EXPECT_EQ(UndeliveredCallsign(c.text), c.callsign);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteTextTest,
    testing::Values(
    NoteTextCase{"ContactUndelivered",        UndeliveredText("K1ABC", "K1"),                                   false, "K1ABC"},
    NoteTextCase{"NothingDelivered",          UndeliveredText("K1ABC", ""),                                     false, "K1ABC"},
    NoteTextCase{"CallsignHoldingTheKey",     UndeliveredText("A;delivered=B", "A"),                            false, "A;delivered=B"},
    NoteTextCase{"CallsignNamedLikeALine",    UndeliveredText("BAND", "BA"),                                    false, "BAND"},
    NoteTextCase{"ContactRefused",            RefusedText("", kNotRespondingReason),                            false, ""},
    NoteTextCase{"ModeUndelivered",           UndeliveredText(LineSubject(TypingEvent::Mode, "SSB"), "S"),      true,  ""},
    NoteTextCase{"BandRefused",               RefusedText(LineSubject(TypingEvent::Band, "20"), "why"),         true,  ""},
    NoteTextCase{"EmptyCommandUndelivered",   UndeliveredText(LineSubject(TypingEvent::Command, ""), ""),       true,  ""},
    NoteTextCase{"AbandonedUndelivered",      UndeliveredText(LineSubject(TypingEvent::Abandoned, "K1A"), "K1"), true,  ""},
    NoteTextCase{"CorrectedUndelivered",      UndeliveredText("K1ABC", "K1AX\b"),                               false, "K1ABC"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(NoteTextTest, TextsAsWritten) {
  EXPECT_EQ(UndeliveredText("K1ABC", "K1ABC "), "K1ABC;delivered=K1ABC ");
  EXPECT_EQ(RefusedText(LineSubject(TypingEvent::Command, "EXIT"), "r"), "command EXIT: r");
  // With an empty subject the ": " goes too, leaving just the reason.
  EXPECT_EQ(RefusedText("", "r"), "r");
  EXPECT_EQ(CorrectedText("K1ABC", "K1AXB"), "K1ABC;slip=K1AXB");
  EXPECT_EQ(TypingEventName(TypingEvent::Corrected), "corrected");
  EXPECT_EQ(TypingEventName(TypingEvent::Dupe), "dupe");
  EXPECT_EQ(TypingEventName(TypingEvent::Abandoned), "abandoned");
}

}  // namespace
