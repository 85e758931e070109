/*
 * Checks how a Station turns received bytes into entries, contacts, commands and a log. Type feeds
 * text one byte at a time, with a clock that moves on by 150 ms per byte, and collects the entries
 * that Receive hands back when Enter ends a line. Three views of the contacts are kept apart: Log
 * shows the newest ones, Unsettled holds those that Settle has not yet handed on, and Counts
 * covers what was typed. Contacts put in by LogSynced share the log but not the contact count.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "stationsim/station.h"

namespace stationsim {
namespace {

constexpr std::int64_t kTickMs = 150;

// GoogleTest builds a new fixture for each test, so station and clock start afresh; within a test
// both carry over from one Type call to the next.
class StationTest : public testing::Test {
 protected:
  // Types text one character per tick; the entries taken, in order.
  std::vector<Entry> Type(std::string_view text) {
    std::vector<Entry> entries;
    for (char c : text) {
      m_nowMs += kTickMs;
      // Where char is signed, 0xE9 is -23; the cast makes it 233 before it is passed on.
      if (auto entry = m_station.Receive(static_cast<unsigned char>(c), m_nowMs)) {
        entries.push_back(*entry);
      }
    }
    return entries;
  }

  Station m_station;
  std::int64_t m_nowMs = 0;
};

TEST_F(StationTest, CallsignBlankAndEnterLogOneContact) {
  EXPECT_EQ(Type("K1ABC"), std::vector<Entry>{});
  EXPECT_EQ(m_station.EntryLine(), "K1ABC");

  EXPECT_EQ(Type(" \r"), (std::vector<Entry>{{EntryKind::Contact, "K1ABC"}}));
  EXPECT_EQ(m_station.EntryLine(), "");
  ASSERT_EQ(m_station.Log().size(), 1u);
  const LoggedContact& contact = m_station.Log().front();
  EXPECT_EQ(contact.call, "K1ABC");
  // Five characters, a blank and Enter make seven ticks: the contact has the time of the Enter,
  // 1050 ms.
  EXPECT_EQ(contact.ms, 7 * kTickMs);
  EXPECT_EQ(contact.band, "20");
  EXPECT_EQ(contact.mode, "CW");
  EXPECT_EQ(m_station.Counts().chars, 7);
  EXPECT_EQ(m_station.Counts().contacts.Count(), 1);
  EXPECT_EQ(m_station.LogSize(), 1);
}

// Blanks at the end are trimmed and those between call and exchange dropped, but the two inside
// the exchange stay.
TEST_F(StationTest, AnEntryLogsItsFirstWordAsTheCallAndTheRestAsTheExchange) {
  EXPECT_EQ(Type("K1ABC  599  05 \r"),
            (std::vector<Entry>{{EntryKind::Contact, "K1ABC  599  05"}}));
  ASSERT_EQ(m_station.Log().size(), 1u);
  EXPECT_EQ(m_station.Log().front().call, "K1ABC");
  EXPECT_EQ(m_station.Log().front().exchange, "599  05");
  Type("W1AW \r");
  EXPECT_EQ(m_station.Log().front().call, "W1AW");
  EXPECT_EQ(m_station.Log().front().exchange, "");
}

TEST_F(StationTest, GarbleExchangeEveryChangesEveryNthSyncedExchange) {
  m_station.SetGarbleExchangeEvery(2);
  std::vector<std::string> logged;
  // Contacts without an exchange are not counted; typed ones are never garbled.
  for (const char* exchange : {"599 01", "", "599 02", "599 03", "599 04", "", "599 05"}) {
    logged.push_back(m_station.LogSynced({1, "20", "CW", "K1", exchange}).exchange);
  }
  // Five synced exchanges have been counted by now, so this one would be the sixth, and changed,
  // if typed ones counted.
  Type("K2 599 06\r");
  // The second and fourth exchanges change in one digit each: first 5 to 6, then, one place
  // further on, 9 to 0.
  EXPECT_EQ(logged,
            (std::vector<std::string>{"599 01", "", "699 02", "599 03", "509 04", "", "599 05"}));
  EXPECT_EQ(m_station.Log().front().exchange, "599 06");
  EXPECT_EQ(m_station.Log()[1].exchange, "599 05");
  EXPECT_EQ(m_station.Counts().garbledExchanges, 2);
}

TEST_F(StationTest, BackspaceEditsTheLineAndOtherControlsAreIgnored) {
  EXPECT_EQ(Type("\b\bK1AX\bBC\x1b\x01\x7f\r"),
            (std::vector<Entry>{{EntryKind::Contact, "K1ABC"}}));
  // Each byte received counts, backspaces and ignored controls included.
  EXPECT_EQ(m_station.Counts().chars, 13);
  // The third backspace finds the line already empty and has no effect.
  EXPECT_EQ(Type("W1\b\b\b\r"), (std::vector<Entry>{{EntryKind::Empty, ""}}));
  EXPECT_EQ(m_station.Counts().contacts.Count(), 1);
}

TEST_F(StationTest, DropEveryLeavesEveryNthContactOutOfTheLog) {
  m_station.SetDropEvery(3);
  // Setting the band with 20 is not counted, so the third and sixth contacts are C3 and F6;
  // otherwise B2 would be dropped.
  const std::vector<Entry> entries = Type("A1\r20\rB2\rC3\rD4\rE5\rF6\rG7\r");
  std::vector<EntryKind> kinds;
  for (const Entry& entry : entries) {
    kinds.push_back(entry.kind);
  }
  using enum EntryKind;
  EXPECT_EQ(kinds, (std::vector<EntryKind>{Contact, Band, Contact, Dropped, Contact, Contact,
                                           Dropped, Contact}));
  EXPECT_EQ(m_station.Counts().dropped, 2);
  EXPECT_EQ(m_station.Counts().contacts.Count(), 7);  // taken, dropped ones included
  EXPECT_EQ(m_station.LogSize(), 5);
  std::vector<std::string> calls;
  for (const LoggedContact& contact : m_station.Unsettled()) {
    calls.push_back(contact.call);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B2", "D4", "E5", "G7"}));  // oldest first
}

// One more contact is typed than Log shows, to prove that this limit does not apply to Unsettled:
// K0, the oldest, is still there.
TEST_F(StationTest, AnUnsettledLogKeepsEveryContactUntilCleared) {
  for (std::size_t i = 0; i < Station::kShownContacts + 1; ++i) {
    Type(std::string(1, 'K').append(std::to_string(i)).append("\r"));
  }
  EXPECT_EQ(m_station.Unsettled().size(), Station::kShownContacts + 1);
  EXPECT_EQ(m_station.Unsettled().front().call, "K0");
  Type("CLEARLOGNOW\r");
  EXPECT_TRUE(m_station.Unsettled().empty());
}

TEST_F(StationTest, SettleHandsOnTheOldestUpToATimeAndKeepsTheRest) {
  Type("A1\rB2\rC3\r");  // logged at 450, 900 and 1350
  std::vector<std::string> handedOn;
  const auto take = [&handedOn](const LoggedContact& contact) { handedOn.push_back(contact.call); };
  m_station.Settle(449, take);
  EXPECT_TRUE(handedOn.empty());
  // The bound is inclusive: B2 at exactly 900 is handed on, C3 at 1350 is kept.
  m_station.Settle(900, take);
  EXPECT_EQ(handedOn, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(m_station.Unsettled().size(), 1u);
  // What is shown and counted is not what was handed on.
  EXPECT_EQ(m_station.Log().size(), 3u);
  EXPECT_EQ(m_station.LogSize(), 3);
  // Its time, 1000, puts EARLY before C3 although it arrives later.
  m_station.LogSynced({1000, "40", "SSB", "EARLY", ""});
  m_station.Settle(5000, take);
  EXPECT_EQ(handedOn, (std::vector<std::string>{"A1", "B2", "EARLY", "C3"}));
  EXPECT_TRUE(m_station.Unsettled().empty());
}

TEST_F(StationTest, SyncedContactsGoIntoTheLogByTheirTimeButAreNotCounted) {
  for (std::size_t i = 0; i < Station::kShownContacts; ++i) {
    Type(std::string(1, 'K').append(std::to_string(i)).append("\r"));
  }
  // One millisecond before the last typed contact, so LATE must land next to the newest in both
  // views.
  const LoggedContact late{m_nowMs - 1, "40", "SSB", "LATE", ""};
  const LoggedContact early{0, "10", "CW", "EARLY", "599 05"};
  m_station.LogSynced(late);
  m_station.LogSynced(early);
  EXPECT_EQ(m_station.Unsettled().front().call, "EARLY");
  EXPECT_EQ(m_station.Unsettled()[m_station.Unsettled().size() - 2].call, "LATE");
  // Shown newest first; the early one is older than every contact shown.
  EXPECT_EQ(m_station.Log().size(), Station::kShownContacts);
  EXPECT_EQ(m_station.Log()[1].call, "LATE");
  EXPECT_EQ(m_station.Log()[1].band, "40");
  // LATE takes a place in the full list and pushes out K0, so K1 is the last one shown.
  EXPECT_EQ(m_station.Log().back().call, "K1");
  EXPECT_EQ(m_station.LogSize(), static_cast<std::int64_t>(Station::kShownContacts + 2));
  EXPECT_EQ(m_station.Counts().contacts.Count(),
            static_cast<std::int64_t>(Station::kShownContacts));
}

TEST_F(StationTest, BytesAboveAsciiStayAsTyped) {
  EXPECT_EQ(Type("F\xE9X \r"), (std::vector<Entry>{{EntryKind::Contact, "F\xE9X"}}));
}

TEST_F(StationTest, BandAndModeApplyToLaterContacts) {
  Type("W1AW \r40\rSSB\rK1ABC \r");
  EXPECT_EQ(m_station.Band(), "40");
  EXPECT_EQ(m_station.Mode(), "SSB");
  ASSERT_EQ(m_station.Log().size(), 2u);
  EXPECT_EQ(m_station.Log()[0].call, "K1ABC");  // newest first
  EXPECT_EQ(m_station.Log()[0].band, "40");
  EXPECT_EQ(m_station.Log()[0].mode, "SSB");
  EXPECT_EQ(m_station.Log()[1].band, "20");
  EXPECT_EQ(m_station.Log()[1].mode, "CW");
  EXPECT_EQ(m_station.Counts().contacts.Count(), 2);
}

TEST_F(StationTest, CommandsAreCarriedOutAndAcknowledged) {
  Type("W1AW \rK1ABC \rNOSYNC\r");
  EXPECT_FALSE(m_station.Synced());
  EXPECT_EQ(m_station.Notice(), "NOSYNC: sync off");

  Type("SYNC\r");
  EXPECT_TRUE(m_station.Synced());
  EXPECT_EQ(m_station.Notice(), "SYNC: sync on");

  Type("CLEARLOGNOW\r");
  EXPECT_TRUE(m_station.Log().empty());
  EXPECT_EQ(m_station.LogSize(), 0);
  EXPECT_EQ(m_station.Notice(), "CLEARLOGNOW: log cleared");
  // The notice carries the time of the Enter that ended the command.
  EXPECT_EQ(m_station.NoticeMs(), m_nowMs);
  // What was received stays counted.
  EXPECT_EQ(m_station.Counts().contacts.Count(), 2);

  EXPECT_FALSE(m_station.ExitRequested());
  EXPECT_EQ(Type("EXIT\r"), (std::vector<Entry>{{EntryKind::Command, "EXIT"}}));
  EXPECT_TRUE(m_station.ExitRequested());
}

// A line that ends in a command word but has other text before it, with or without a blank, is
// taken as cut off. The command is not carried out, and the BC typed afterwards becomes a contact
// of its own.
TEST_F(StationTest, CommandTypedIntoACallsignIsCutOffAndNotCarriedOut) {
  EXPECT_EQ(Type("K1A"
                 "NOSYNC\r"
                 "BC \r"),
            (std::vector<Entry>{{EntryKind::CutOff, "K1ANOSYNC"}, {EntryKind::Contact, "BC"}}));
  // Sync is on from the start, so this shows that NOSYNC had no effect.
  EXPECT_TRUE(m_station.Synced());
  EXPECT_EQ(m_station.Counts().cutOffs, 1);
  EXPECT_EQ(m_station.Counts().contacts.Count(), 1);
  EXPECT_EQ(m_station.Notice(), "cut off: K1ANOSYNC");

  Type("W1AW EXIT\r");
  EXPECT_FALSE(m_station.ExitRequested());
  EXPECT_EQ(m_station.Counts().cutOffs, 2);
}

TEST_F(StationTest, TextLeftOnTheLineAtCloseIsCutOff) {
  Type("DL1 ");
  // Close trims the text and empties the line, so a second Close has nothing to report.
  EXPECT_EQ(m_station.Close(m_nowMs), (Entry{EntryKind::CutOff, "DL1"}));
  EXPECT_EQ(m_station.Counts().cutOffs, 1);
  EXPECT_EQ(m_station.EntryLine(), "");
  EXPECT_EQ(m_station.Close(m_nowMs), std::nullopt);
}

TEST_F(StationTest, BlanksLeftOnTheLineAtCloseAreNothing) {
  Type("  ");
  EXPECT_EQ(m_station.Close(m_nowMs), std::nullopt);
  EXPECT_EQ(m_station.Counts().cutOffs, 0);
}

// Log is bounded while LogSize and the count are not: with five more typed than the limit, K0 to
// K4 are no longer shown.
TEST_F(StationTest, ShowsTheNewestContactsButCountsAll) {
  const std::size_t typed = Station::kShownContacts + 5;
  const auto call = [](std::size_t n) {
    std::string text = "K";
    text += std::to_string(n);
    return text;
  };
  for (std::size_t n = 0; n < typed; ++n) {
    Type(call(n) + "\r");
  }
  EXPECT_EQ(m_station.Log().size(), Station::kShownContacts);
  EXPECT_EQ(m_station.Log().front().call, call(typed - 1));
  EXPECT_EQ(m_station.LogSize(), static_cast<std::int64_t>(typed));
  EXPECT_EQ(m_station.Counts().contacts.Count(), static_cast<std::int64_t>(typed));
}

}  // namespace
}  // namespace stationsim
