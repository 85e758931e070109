/*
 * Checks how JournalIdentity recognises several files as copies of one journal, so that a run's
 * contacts are not counted twice. It is given the sizes and a function that fetches a journal's
 * bytes by index; ReadInstead then answers with the index of the journal to read in place of the
 * given one, or with nothing when that journal stands for itself.
 */
#include "reconcile/journal_identity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reconcile {
namespace {

// These strings are built from one another, so their order here matters. kTypedNothing begins
// kOne, and kOne begins kTwo.
const std::string kHeader = "time,station,what,text\r\n";
const std::string kStart = "2026-12-17T04:05:00.000Z,,start,monkeys=2;pattern=STN%d\r\n";
const std::string kStartLine = "2026-12-17T04:05:00.000Z,,start,\"monkeys=2;pattern=STN%d\"";
const std::string kTypedNothing = kHeader + kStart;
const std::string kOne = kTypedNothing + "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n";
const std::string kTwo = kOne + "2026-12-17T04:06:30.000Z,STN1,contact,DL1AA\r\n";
// As long as kOne and with the same start line, so only the bytes can tell the two apart.
const std::string kOther = kTypedNothing + "2026-12-17T04:05:06.789Z,STN2,contact,W2XYZ\r\n";

TEST(JournalIdentityTest, TheSameOnlyWhenOneIsTheOthersBeginning) {
  struct Row {
    const char* name;
    std::vector<std::string> journals;
    std::vector<std::optional<std::size_t>> readInstead;
  };
  // Empty: the journal is read itself.
  const std::optional<std::size_t> self;
  const Row rows[] = {
      {"the same bytes twice", {kOne, kOne}, {self, 0}},
      {"a copy taken while the run went on, before the longer", {kOne, kTwo}, {1, self}},
      {"the longer first", {kTwo, kOne}, {self, 0}},
      {"the same start line, different contacts", {kOne, kOther}, {self, self}},
      {"a journal that typed nothing, then the run's", {kTypedNothing, kOne}, {1, self}},
      {"the longest of several, the first of its twins",
       {kOne, kTwo, kTypedNothing, kTwo, kOther},
       {1, self, 1, 1, self}},
      // Without a start line, nothing to tell runs apart: only the same bytes are one journal.
      {"no start line", {kHeader, kHeader, kOne}, {self, 0, self}},
  };
  for (const Row& row : rows) {
    std::vector<std::optional<std::uint64_t>> sizes;
    for (const std::string& journal : row.journals) sizes.push_back(journal.size());
    const JournalIdentity identity(sizes,
                                   [&row](std::size_t index) { return row.journals[index]; });
    for (std::size_t index = 0; index < row.journals.size(); ++index) {
      // The header alone has no start row, so its start line is empty.
      const std::string startLine = row.journals[index] == kHeader ? "" : kStartLine;
      EXPECT_EQ(identity.ReadInstead(index, startLine), row.readInstead[index])
          << row.name << ", journal " << index;
    }
  }
}

// Were all readable, journals 0 and 2 would give way to the longer journal 1. Here 1 has no size
// and 2 has a size but cannot be fetched, so neither replaces another nor is replaced.
TEST(JournalIdentityTest, AJournalThatCannotBeReadIsNobodys) {
  const std::vector<std::string> journals = {kOne, kTwo, kOne};
  const JournalIdentity identity({journals[0].size(), std::nullopt, journals[2].size()},
                                 [&journals](std::size_t index) -> std::optional<std::string> {
                                   if (index == 2) return std::nullopt;
                                   return journals[index];
                                 });
  for (std::size_t index = 0; index < journals.size(); ++index) {
    EXPECT_EQ(identity.ReadInstead(index, kStartLine), std::nullopt) << index;
  }
}

}  // namespace
}  // namespace reconcile
