// Every Cabrillo file real programs and operators wrote, in the folder REAL_CABRILLO_LOGS names
// (skipped where it is absent): what each reads to is pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "logformat/cabrillo_reader.h"
#include "logformat/log_format.h"
#include "support/contact_text.h"

namespace {

namespace fs = std::filesystem;

// The unnamed namespace lets this type share its name with the differently built FileCase of the
// ADIF test without a clash when both are linked into one program.
struct FileCase {
  const char* file;
  std::size_t contacts;
  std::size_t skipped;
  // Counts the fields after the station's own call: "CR3DX 599 33 DX" gives 3 and "VA2IW FN25BK"
  // gives 1. It is 0 for the two files that read to no contacts.
  std::size_t sentExchangeFields;
  // True where the QSO lines carry a transmitter number. In the contact rows further down, such
  // files have a closing 0 or 1 after the received text, and the others leave it out.
  bool transmitterColumn;
};

// clang-format off
const std::vector<FileCase> kFiles = {
      {"01-thxo-cqwpx-bad-style.log", 2, 0, 2, false},
      {"02-thxo-i44z-iaru-m2.log", 6, 0, 2, true},
      {"03-thxo-dj3ei-iaru-xqso.log", 1, 0, 2, false},
      {"04-thxo-yarc-qso-party.log", 68, 0, 2, false},
      {"05-thxo-laqp.log", 0, 1, 0, false},
      {"06-ftl-cqww-ssb-v2.log", 5, 0, 2, true},
      {"07-ftl-np3u-wpx-rtty-m2.log", 16, 0, 2, true},
      {"08-ftl-cq-vhf.log", 3, 0, 1, false},
      {"09-ftl-rdxc-m2.log", 3, 0, 2, true},
      {"10-kd4d-k1lz-cqww-cw-mm.log", 12851, 0, 2, true},
      {"11-kd4d-k9ct-wpx-ssb-m2.log", 5905, 0, 2, true},
      {"12-kd4d-cr3dx-cqww-rtty-m2.log", 7225, 0, 3, true},
      {"13-kd4d-k3aj-naqp-cw-m2.log", 1322, 0, 2, true},
      {"14-kd4d-k5nz-arrl-ss-cw.log", 180, 0, 4, false},
      {"15-kd4d-px2a-arrl-10.log", 1795, 0, 2, false},
      {"16-kd4d-p44w-arrl-dx-cw.log", 5410, 0, 2, true},
      {"17-kd4d-kd4d-cq-160-cw.log", 798, 0, 2, false},
      {"18-kd4d-gb0wr-iaru-checklog.log", 1597, 0, 2, true},
      {"19-kd4d-9a5y-wae-cw-qtc.log", 1535, 0, 2, false},
      {"20-kd4d-w1op-arrl-fd.log", 2001, 1, 2, false},
      {"21-kd4d-w3ao-arrl-fd-v2.log", 8407, 0, 2, false},
      {"22-ve2zaz-va2iw-vhf-jan.log", 73, 0, 1, false},
      {"23-s53zo-kj1k-r-rover-microwave.log", 46, 0, 1, false},
      {"24-s53zo-aa9il-r-rover-fm.log", 92, 0, 1, false},
      {"25-dicklieber-n4kgl-wfd.log", 14, 0, 2, false},
      {"26-moqp-w0qbx-crlf-noend.log", 91, 0, 2, false},
      {"27-moqp-w7ln-crlf-badfreq.log", 13, 1, 2, false},
      {"28-cqp-af6ho.log", 33, 0, 2, false},
      {"29-cqp-k3yp.log", 285, 0, 2, false},
      {"30-cqp-w6doj-mo.log", 693, 0, 2, false},
      {"31-cqp-xqso.log", 6, 1, 2, false},
      {"32-cqp-n6rno-v2.log", 186, 0, 2, false},
      {"33-cqp-ve3hx-pseudo-cabrillo.log", 0, 105, 0, false},
      {"34-ntc-dj0sp.log", 36, 0, 2, false},
      {"35-ntc-pa0xaw-tabs-dottime.log", 9, 0, 1, false},
      {"36-ntc-ok2bnd.log", 8, 0, 3, false},
      {"37-ntc-i5ecw.log", 38, 0, 2, false},
      {"38-cqp-n7aae-county-line.log", 166, 0, 2, false},
};
// clang-format on

class RealCabrilloLogsTest : public ::testing::Test {
 protected:
  // Without the folder each test of this fixture is reported as skipped, not failed, so the suite
  // can run on a machine that does not hold the logs.
  void SetUp() override {
    if (!fs::is_directory(kFolder)) GTEST_SKIP() << "no real logs in " << kFolder;
  }

  // Each file is read once for all the tests.
  static const CabrilloLog& Read(const std::string& file) {
    // Kept for the life of the program, because the larger logs, such as the one with 12851
    // contacts, are wanted by more than one test.
    static std::map<std::string, CabrilloLog> read;
    if (const auto found = read.find(file); found != read.end()) return found->second;
    // The folder and the name are joined with a slash, so the macro's value needs none at its end.
    const std::optional<std::string> bytes = ReadFileBytes(kFolder + "/" + file);
    EXPECT_TRUE(bytes) << file;
    // Even the file with 105 skipped lines and no contact must be recognised as Cabrillo: the
    // format test judges the text as a whole, not whether its QSO lines can be used.
    EXPECT_EQ(LogFormatOf(bytes.value_or("")), LogFormat::Cabrillo) << file;
    // No exception is caught, since no row expects a refusal. A line that cannot be used shows up
    // in the skipped count, and a throw from the reader would fail the test.
    return read.emplace(file, ReadCabrillo(bytes.value_or(""))).first->second;
  }

  // The macro has to expand to a string when this file is compiled, so another folder needs a
  // rebuild.
  inline static const std::string kFolder = REAL_CABRILLO_LOGS;
};

// Guards the table in both directions before it checks the numbers: a log added to the folder
// without a row fails, and so does a row whose log was removed.
TEST_F(RealCabrilloLogsTest, ReadsEveryFileToItsPinnedCounts) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kFolder)) {
    // Only names ending in ".log" in lower case take part, so notes with other endings may lie in
    // the same folder.
    if (entry.path().extension() == ".log") names.push_back(entry.path().filename().string());
  }
  // Sorting is by character, which agrees with the numeric order of the rows because each number
  // at the front of a name has two digits.
  std::sort(names.begin(), names.end());
  std::vector<std::string> pinned;
  for (const FileCase& c : kFiles) pinned.push_back(c.file);
  EXPECT_EQ(names, pinned) << "a file without its row, or a row without its file";

  for (const FileCase& c : kFiles) {
    // Adds the file name to each failure below, which would otherwise show only two numbers that
    // differ.
    SCOPED_TRACE(c.file);
    const CabrilloLog& log = Read(c.file);
    EXPECT_EQ(log.log.contacts.size(), c.contacts);
    EXPECT_EQ(log.log.skippedCount, c.skipped);
    EXPECT_EQ(log.sentExchangeFields, c.sentExchangeFields);
    EXPECT_EQ(log.transmitterColumn, c.transmitterColumn);
  }
}

struct SkippedCase {
  const char* file;
  int line;
  ContactFault fault;
  // The piece of the line that could not be used, as it was written: "1400" is given as the cause
  // of NoBand, and "1615" stands where a date was expected.
  const char* field;
};

// The causes agree with the mode table: "CW/Digital" and "DI" have no logger mode, so their lines
// are skipped with UnknownMode. For the log with "CW/Digital" that is its one skipped line, and no
// contacts are left.
TEST_F(RealCabrilloLogsTest, ListsTheLinesItSkippedWithTheirCause) {
  // clang-format off
  const std::vector<SkippedCase> cases = {
      {"05-thxo-laqp.log",                 21,  ContactFault::UnknownMode, "CW/Digital"},
      {"20-kd4d-w1op-arrl-fd.log",         594, ContactFault::UnknownMode, "DI"},
      {"27-moqp-w7ln-crlf-badfreq.log",    30,  ContactFault::NoBand,      "1400"},
      {"31-cqp-xqso.log",                  22,  ContactFault::BadDate,     "1615"},
      {"33-cqp-ve3hx-pseudo-cabrillo.log", 3,   ContactFault::NoBand,      "14"},
  };
  // clang-format on
  for (const SkippedCase& c : cases) {
    SCOPED_TRACE(c.file);
    const CabrilloLog& log = Read(c.file);
    // Stops the test before the first element of an empty list is touched.
    ASSERT_FALSE(log.log.skipped.empty());
    EXPECT_EQ(log.log.skipped[0].line, c.line);
    EXPECT_EQ(log.log.skipped[0].fault, c.fault);
    EXPECT_EQ(log.log.skipped[0].field, c.field);
  }
}

struct ContactCase {
  const char* file;
  std::size_t index;  // among the contacts read
  // The leading number is not the index: in the 12851-contact log, index 0 has number 86 and index
  // 12850 has number 12951. That is 15 more than an unbroken run would give, although the file has
  // no skipped lines.
  ContactText contact;
  // In kHz. It is 0 where only the band is known, as for "6" and "2.3G" in the two VHF and
  // microwave rows.
  std::int64_t frequencyKhz;
};

// The received side need not have as many fields as the sent side. AF6HO sends "0 SCLA" and gets
// just "DX", while DJ0SP sends two fields and gets the three of "599 MICHAEL 217".
TEST_F(RealCabrilloLogsTest, ReadsAContactsFields) {
  // clang-format off
  const std::vector<ContactCase> cases = {
      {"02-thxo-i44z-iaru-m2.log", 3,
       {26, "80", "SSB", "2023-07-08 21:30", "I44Z 59 28", "I2/K3LR 59 28", 1}, 3714},
      {"10-kd4d-k1lz-cqww-cw-mm.log", 0,
       {86, "20", "CW", "2024-11-23 00:00", "K1LZ 599 05", "K8MP 599 04", 0}, 14001},
      {"10-kd4d-k1lz-cqww-cw-mm.log", 12850,
       {12951, "40", "CW", "2024-11-24 23:58", "K1LZ 599 05", "IK4DRU 599 15", 0}, 7024},
      {"11-kd4d-k9ct-wpx-ssb-m2.log", 1974,
       {1993, "15", "SSB", "2025-03-29 15:06", "K9CT 59 0336", "CQ25MD 59 0495", 1}, 21294},
      {"12-kd4d-cr3dx-cqww-rtty-m2.log", 0,
       {18, "20", "RTTY", "2024-09-28 00:00", "CR3DX 599 33 DX", "W3KB 599 05 PA", 0}, 14090},
      {"13-kd4d-k3aj-naqp-cw-m2.log", 0,
       {24, "20", "CW", "2025-08-02 18:00", "K3AJ TOM MD", "AC0E JIM KS", 1}, 14043},
      {"14-kd4d-k5nz-arrl-ss-cw.log", 0,
       {18, "20", "CW", "2024-11-02 21:01", "K5NZ 0001 U 69 STX", "K8LX 0002 M 64 MI"}, 14050},
      {"22-ve2zaz-va2iw-vhf-jan.log", 0,
       {19, "6", "DIGI", "2023-01-23 02:56", "VA2IW FN25BK", "W2TTT EM80"}, 0},
      {"23-s53zo-kj1k-r-rover-microwave.log", 0,
       {17, "2.3G", "SSB", "2018-06-09 18:05", "KJ1K/R FN31IT", "W2SZ FN32"}, 0},
      {"26-moqp-w0qbx-crlf-noend.log", 90,
       {119, "40", "SSB", "2018-04-07 21:12", "W0QBX 59 MNT", "AC5Q 59 MS"}, 7000},
      {"28-cqp-af6ho.log", 2,
       {17, "10", "SSB", "2023-10-07 17:06", "AF6HO 0 SCLA", "IK4GR DX"}, 28400},
      {"34-ntc-dj0sp.log", 0,
       {18, "40", "CW", "2024-03-21 19:01", "DJ0SP 599 HANS/124", "M0MPM 599 MICHAEL 217"}, 7033},
      {"35-ntc-pa0xaw-tabs-dottime.log", 0,
       {25, "20", "CW", "2024-03-21 19:03", "PA0XAW 599-119", "I5ECW 599-164"}, 14050},
  };
  // clang-format on
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.file);
    const CabrilloLog& log = Read(c.file);
    // A row's index can be past the end once a reader change drops contacts, so this stops the
    // test with the file's name instead of reading outside the vector.
    ASSERT_LT(c.index, log.log.contacts.size());
    const LogContact& read = log.log.contacts[c.index];
    EXPECT_EQ(TextOf(read), c.contact);
    EXPECT_EQ(read.frequencyKhz, c.frequencyKhz);
  }
}

}  // namespace
