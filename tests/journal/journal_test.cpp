/*
 * Runs a Journal against a fake file system and clock, and checks what is in the files after each
 * call. Open makes the file and writes the header, Write adds a line, and Close ends it. A failure
 * ends the journal and is kept until TakeFailure hands it out once; the next Open starts anew.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "journal/journal.h"
#include "support/fake_journal_system.h"

namespace {

constexpr const char* kFolder = "C:\\data\\journal\\";
const std::string kFirstPath = std::string(kFolder) + "20261217-040506.csv";
const std::string kHeader = "time,station,what,text\r\n";

class JournalTest : public testing::Test {
 protected:
  // Declared before the journal, which is built with a reference to it and must be destroyed
  // first.
  FakeJournalSystem system;
  Journal journal{system, kFolder};
};

TEST_F(JournalTest, EachLineIsInTheFileAsSoonAsItIsWritten) {
  journal.Open();
  EXPECT_EQ(system.files[kFirstPath], kHeader);
  journal.Write("", "start", "monkeys=1;pattern=STN%d;rate=Random;seed=1");
  // The fake clock moves only by hand; one millisecond more shows that the time is read at each
  // Write.
  system.now.millisecond = 790;
  journal.Write("STN1", "contact", "K1ABC");
  EXPECT_EQ(system.files[kFirstPath],
            kHeader +
                "2026-12-17T04:05:06.789Z,,start,monkeys=1;pattern=STN%d;rate=Random;seed=1\r\n" +
                "2026-12-17T04:05:06.790Z,STN1,contact,K1ABC\r\n");
  journal.Close();
  // Writing to a closed journal is ignored and is not a failure.
  journal.Write("STN1", "contact", "AFTER");
  EXPECT_EQ(system.files.size(), 1u);
  EXPECT_EQ(system.files[kFirstPath].find("AFTER"), std::string::npos);
  EXPECT_EQ(journal.TakeFailure(), std::nullopt);
}

TEST_F(JournalTest, ATakenNameGetsTheNextFreeSuffix) {
  system.files[kFirstPath] = "someone else's";
  system.files[std::string(kFolder) + "20261217-040506-2.csv"] = "";
  journal.Open();
  // The clock has not moved, so the second Open finds -3 taken by the first and goes on to -4.
  journal.Open();
  EXPECT_EQ(system.files[kFirstPath], "someone else's");
  EXPECT_EQ(system.files[std::string(kFolder) + "20261217-040506-3.csv"], kHeader);
  EXPECT_EQ(system.files[std::string(kFolder) + "20261217-040506-4.csv"], kHeader);
  EXPECT_EQ(journal.Path(), std::string(kFolder) + "20261217-040506-4.csv");
}

TEST_F(JournalTest, AFileThatCannotBeMadeIsReportedOnceAndWritesNothing) {
  system.failCreating.insert(kFirstPath);
  journal.Open();
  journal.Write("STN1", "contact", "K1ABC");
  EXPECT_EQ(journal.TakeFailure(), "Unable to write the journal " + kFirstPath + ".");
  journal.Write("STN1", "contact", "K2ABC");
  EXPECT_EQ(journal.TakeFailure(), std::nullopt);
  // A file that cannot be made is not treated as a taken name: no -2 is tried.
  EXPECT_TRUE(system.files.empty());

  // The next journal starts afresh.
  system.failCreating.clear();
  journal.Open();
  EXPECT_EQ(journal.TakeFailure(), std::nullopt);
  EXPECT_EQ(system.files[kFirstPath], kHeader);
}

TEST_F(JournalTest, AFailedWriteEndsTheJournalAfterItsLastWholeLine) {
  journal.Open();
  // Set after Open, when the header is already written, so K1ABC uses the last append and K2ABC
  // fails.
  system.appendsLeft = 1;
  journal.Write("STN1", "contact", "K1ABC");
  journal.Write("STN1", "contact", "K2ABC");
  EXPECT_EQ(journal.TakeFailure(), "Unable to write the journal " + kFirstPath + ".");
  // Appends would work again, but K3ABC must stay out, or the file would have a gap where K2ABC
  // was lost.
  system.appendsLeft = 10;
  journal.Write("STN1", "contact", "K3ABC");
  EXPECT_EQ(system.files[kFirstPath], kHeader + "2026-12-17T04:05:06.789Z,STN1,contact,K1ABC\r\n");
  EXPECT_EQ(journal.TakeFailure(), std::nullopt);
}

}  // namespace
