// Every ADIF file real programs and operators wrote, in the folder REAL_ADIF_LOGS names (skipped
// where it is absent): what each reads to as a contest log is pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "logformat/adif_contest_reader.h"
#include "logformat/adif_reader.h"
#include "logformat/log_format.h"
#include "support/contact_text.h"

namespace {

namespace fs = std::filesystem;

struct FileCase {
  const char* file;
  std::size_t contacts;
  std::size_t skipped;
  int refusedAtLine = 0;  // the line of the fault for a file that is not ADIF throughout
};

// clang-format off
const std::vector<FileCase> kFiles = {
      {"a01.adi", 4542, 1655},
      {"a02.adi", 3531, 15},
      {"a03.adi", 1993, 0},
      {"a04.adi", 708, 0},
      {"a05.adi", 13, 0},
      {"a06.adi", 373, 0},
      {"a07.adi", 14608, 0},
      {"a08.adi", 2272, 0},
      {"a09.adi", 1, 0},
      {"a10.adi", 1, 0},
      {"a11.adi", 3, 0},
      {"a12.adi", 2, 0},
      {"a13.adi", 1, 0},
      {"a14.adif", 109, 0},
      {"a15.adi", 143, 2},
      {"a16.adi", 121, 1},
      {"a17.adi", 438, 0},
      {"a18.adi", 2898, 1},
      {"a19.adi", 0, 1},
      {"a20.adi", 0, 1},
      {"a21.adi", 250, 0},
      {"a22.adi", 0, 0},
      {"a23.adi", 1, 0},
      {"a24.adi", 4, 0},
      {"a25.adi", 0, 2},
      {"a26.adi", 74, 0},
      {"a27.adi", 425, 0},
      {"a28.adi", 19, 0},
      {"a29.adi", 438, 0},
      {"a30.adi", 1, 4},
      {"a31.adi", 1, 4},
      {"a32.adi", 1, 4},
      {"a33.adi", 1, 4},
      {"a34.adi", 930, 1},
      {"a35.adif", 1015, 0},
      {"a36.adi", 153, 0},
      {"a37.adi", 15, 0},
      {"a38.adi", 578, 0},
      {"a39.adi", 0, 0, 25},
      {"a40.adi", 24, 0},
      {"a41.adi", 15, 0},
      {"a42.adi", 1, 0},
      {"a43.adi", 32, 0},
      {"a44.adi", 1, 0},
      {"a45.adi", 1, 0},
      {"a46.adi", 0, 1},
      {"a47.adi", 45, 0},
      {"a48.adi", 3, 1},
      {"a49.adi", 49, 0},
      {"a50.adi", 43, 0},
      {"a51.adi", 1, 0},
      {"a52.adi", 4567, 0},
      {"a53.adi", 114, 0},
      {"a54.adif", 3, 0},
      {"a55.adi", 528, 0},
      {"a56.adif", 0, 0, 4},
};
// clang-format on

struct ReadFile {
  ContestLog log;
  int refusedAtLine = 0;
};

class RealAdifLogsTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the directory walk, which throws
  // on a folder that does not exist, is not reached.
  void SetUp() override {
    if (!fs::is_directory(kFolder)) GTEST_SKIP() << "no real logs in " << kFolder;
  }

  // Each file is read once for all the tests.
  static const ReadFile& Read(const std::string& file) {
    // GoogleTest makes a new fixture object for each test, so the cache has to be static to
    // outlive one test. A std::map keeps its elements in place when others are added, so a
    // returned reference stays valid while more files are read.
    static std::map<std::string, ReadFile> read;
    if (const auto found = read.find(file); found != read.end()) return found->second;
    const std::optional<std::string> bytes = ReadFileBytes(kFolder + "/" + file);
    // These are EXPECT checks because an ASSERT returns without a value, which a function
    // returning a reference cannot do. A file that cannot be read goes on as empty text, for which
    // LogFormatOf answers Neither, so the format check fails as well.
    EXPECT_TRUE(bytes) << file;
    EXPECT_EQ(LogFormatOf(bytes.value_or("")), LogFormat::Adif) << file;
    ReadFile result;
    // A refusal is a pinned result for some files, so it is turned into data here. An exception of
    // another type passes through and fails the test that asked for the file.
    try {
      result.log = ReadAdifContestLog(bytes.value_or(""));
    } catch (const AdifFault& fault) {
      result.refusedAtLine = fault.Line();
    }
    // A refused file is stored too, so the later tests do not read it again.
    return read.emplace(file, std::move(result)).first->second;
  }

  inline static const std::string kFolder = REAL_ADIF_LOGS;
};

TEST_F(RealAdifLogsTest, ReadsEveryFileToItsPinnedCounts) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kFolder)) {
    // The comparison is case-sensitive, and the walk does not enter subfolders.
    const std::string extension = entry.path().extension().string();
    if (extension == ".adi" || extension == ".adif") {
      names.push_back(entry.path().filename().string());
    }
  }
  // The order of a directory walk is unspecified, so the names are sorted before the comparison.
  // The table is not sorted here, so a new row must go in at its sorted place.
  std::sort(names.begin(), names.end());
  std::vector<std::string> pinned;
  for (const FileCase& c : kFiles) pinned.push_back(c.file);
  EXPECT_EQ(names, pinned) << "a file without its row, or a row without its file";

  // The counts are checked even when the name lists differ, so one run shows both a missing row
  // and a changed count.
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.file);
    const ReadFile& read = Read(c.file);
    EXPECT_EQ(read.log.contacts.size(), c.contacts);
    EXPECT_EQ(read.log.skippedCount, c.skipped);
    EXPECT_EQ(read.refusedAtLine, c.refusedAtLine);
  }
}

struct SkippedCase {
  const char* file;
  // The number of the record in the file, which the reader reports in the member named line.
  // a01.adi has its first skipped record at 8.
  int record;
  ContactFault fault;
  // The text that caused the skip, such as "630M" for a band the logger lacks. It is empty when
  // there is no such text to show, as for the record without a call in a02.adi.
  const char* field;
};

// Only the first skipped record of a file is pinned here; how many there are is covered by the
// counts test.
TEST_F(RealAdifLogsTest, ListsTheRecordsItSkippedWithTheirCause) {
  // clang-format off
  const std::vector<SkippedCase> cases = {
      {"a01.adi",  8,   ContactFault::UnknownMode, "VOI"},
      {"a02.adi",  1,   ContactFault::NoCall,      ""},
      {"a16.adi",  100, ContactFault::UnknownMode, "SSTV"},
      {"a30.adi",  2,   ContactFault::NoBand,      "630M"},
      {"a46.adi",  1,   ContactFault::BadTime,     ""},
      {"a48.adi",  4,   ContactFault::UnknownMode, ""},
  };
  // clang-format on
  for (const SkippedCase& c : cases) {
    SCOPED_TRACE(c.file);
    const ReadFile& read = Read(c.file);
    // An ASSERT, since the lines below index the first element. A failure ends the whole test, so
    // the remaining rows are not tried.
    ASSERT_FALSE(read.log.skipped.empty());
    EXPECT_EQ(read.log.skipped[0].line, c.record);
    EXPECT_EQ(read.log.skipped[0].fault, c.fault);
    EXPECT_EQ(read.log.skipped[0].field, c.field);
  }
}

struct ContactCase {
  const char* file;
  std::size_t index;  // among the contacts read
  // The leading number counts skipped records as well: the first contact of a02.adi has number 16
  // because 15 records before it were skipped.
  ContactText contact;
  // 0 means that the contact has no usable frequency, and its band is then still set, as "2" in
  // a47.adi.
  std::int64_t frequencyKhz;
};

TEST_F(RealAdifLogsTest, ReadsAContactsFields) {
  // clang-format off
  const std::vector<ContactCase> cases = {
      // a contest export: serial sent, zone received, seconds dropped
      {"a28.adi", 0,
       {1, "20", "RTTY", "2018-08-25 12:05", "JI1FLB 599 1", "DS5USH 599 25"}, 14091},
      // FREQ in Hz beside its BAND is no frequency
      {"a02.adi", 0, {16, "20", "RTTY", "2009-10-13 12:57", " 599", "KN4N 599 Bill"}, 0},
      // name, zones, state and grid in their fixed order
      {"a05.adi", 0,
       {1, "80", "SSB", "2017-01-22 04:06", " 59", "W6AFA 59 Alexander 3 6 CA DM04TC"}, 3809},
      {"a07.adi", 14607,
       {14608, "40", "DIGI", "2024-12-26 22:47", "EI3CTB -12", "IU6PIX +05"}, 7076},
      {"a35.adif", 1014, {1015, "432", "FM", "2019-03-30 16:50", "M/9A3ICE", "M7KSD"}, 433350},
      {"a47.adi", 44,
       {45, "2", "SSB", "2021-07-06 20:12", "M0KPW 59 045", "GM3SEK 59 062 IO74SR"}, 0},
      // lower-case tags, a NAME of several words
      {"a52.adi", 0,
       {1, "20", "SSB", "2018-05-16 11:55", "M0NOM/P 59",
        "OT70TWS 59 Club Station ON4TWS . 14 27 JJ00aa"}, 14160},
      // digital voice is phone
      {"a53.adi", 113,
       {114, "2", "SSB", "2018-04-21 15:50", "M0NOM/P", "G7CDA Douggie G7CDA 14 27 IO83qt"},
       144682},
  };
  // clang-format on
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.file);
    const ReadFile& read = Read(c.file);
    // Guards the indexing below. The index may name the last contact, as 14607 does among the
    // 14608 of a07.adi.
    ASSERT_LT(c.index, read.log.contacts.size());
    const LogContact& contact = read.log.contacts[c.index];
    EXPECT_EQ(TextOf(contact), c.contact);
    EXPECT_EQ(contact.frequencyKhz, c.frequencyKhz);
  }
}

}  // namespace
