/*
 * Checks which journal is offered as the newest run. NewestRunJournal gets a folder, the file
 * names in it and a function that returns the beginning of a file, so these tests need no disk.
 * Names give the order, and the beginning decides whether a file holds a run; files that do not
 * are passed over for the next older one.
 */
#include "journal/newest_journal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "journal/journal_format.h"

namespace {

const std::string kFolder = "C:\\Journals\\";

// The minute goes into the start line, so the time in the result shows which file's beginning was
// used.
std::string RunHead(int minute) {
  return std::string(kJournalHeader) +
         JournalLine({2026, 12, 18, 1, minute, 3, 456}, "", kJournalStart,
                     "monkeys=2;pattern=STN%d;rate=450 Q/h;seed=7") +
         JournalLine({2026, 12, 18, 1, minute, 4, 0}, "STN1", "contact", "K1ABC");
}
const std::string kCommandHead =
    std::string(kJournalHeader) + JournalLine({2026, 12, 18, 2, 0, 0, 0}, "", "command", "SYNC");

struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // name -> beginning; a name without one is unread
  std::vector<std::string> unread;
  std::string path;  // of the journal offered; empty for none
  std::string begun;
};

TEST(NewestRunJournalTest, OffersTheNewestJournalThatOpensWithAStartLine) {
  // Attempts compare as numbers: -10 is newer than -9, though it sorts before it as text. The time
  // shown comes from the start line, not the name, so 20261218-010503-10.csv gives 01:07:03. The
  // extension may be in capitals. The names that must be refused hold a valid run of minute 9, so
  // nothing but the name can rule them out.
  const std::vector<Case> cases = {
      {"NewestByTheNamesTime",
       {{"20261218-010203.csv", RunHead(2)}, {"20261218-010503.csv", RunHead(5)}},
       {},
       "20261218-010503.csv",
       "2026-12-18 01:05:03 UTC"},
      {"ALaterAttemptInTheSameSecondIsNewer",
       {{"20261218-010503.csv", RunHead(5)},
        {"20261218-010503-9.csv", RunHead(6)},
        {"20261218-010503-10.csv", RunHead(7)}},
       {},
       "20261218-010503-10.csv",
       "2026-12-18 01:07:03 UTC"},
      {"ACommandsJournalIsPassedOver",
       {{"20261218-010203.csv", RunHead(2)}, {"20261218-020000.csv", kCommandHead}},
       {},
       "20261218-010203.csv",
       "2026-12-18 01:02:03 UTC"},
      {"AnUnreadableOrEmptyOrForeignFileIsPassedOver",
       {{"20261218-010203.csv", RunHead(2)},
        {"20261218-030000.csv", std::string(kJournalHeader)},
        {"20261218-040000.csv", "not,a,journal\r\n"}},
       {"20261218-050000.csv"},
       "20261218-010203.csv",
       "2026-12-18 01:02:03 UTC"},
      {"OnlyNamesAJournalWouldHave",
       {{"20261218-010203.CSV", RunHead(2)},
        {"notes.csv", RunHead(9)},
        {"20261218-0109.csv", RunHead(9)},
        {"x20261218-010903.csv", RunHead(9)},
        {"20261218-010903-a.csv", RunHead(9)},
        {"20261218-010903.csv.bak", RunHead(9)}},
       {},
       "20261218-010203.CSV",
       "2026-12-18 01:02:03 UTC"},
      {"NoRunAtAll", {{"20261218-020000.csv", kCommandHead}}, {"20261218-010203.csv"}, "", ""},
      {"AnEmptyFolder", {}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names = c.unread;
    for (const auto& [name, head] : c.files) names.push_back(name);
    // Paths arrive with the folder in front, which is cut off to find the case's file. A name
    // listed as unread is not in the map and yields nullopt, as a failed read does.
    const auto found = NewestRunJournal(kFolder, names, [&](const std::string& path) {
      const auto file = c.files.find(path.substr(kFolder.size()));
      return file == c.files.end() ? std::nullopt : std::optional<std::string>(file->second);
    });
    if (c.path.empty()) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, kFolder + c.path);
    EXPECT_EQ(found->begun, c.begun);
  }
}

// A reader that returns just the beginning of a file may stop anywhere, here inside a quoted
// callsign. The start line before it is whole, and that is enough.
TEST(NewestRunJournalTest, ABeginningCutInsideAQuotedFieldStillOffersTheRun) {
  const std::string head = RunHead(2) + "2026-12-18T01:02:05.000Z,STN1,contact,\"K1,A";
  const auto found =
      NewestRunJournal(kFolder, {"20261218-010203.csv"}, [&](const std::string&) { return head; });
  ASSERT_TRUE(found);
  EXPECT_EQ(found->begun, "2026-12-18 01:02:03 UTC");
}

}  // namespace
