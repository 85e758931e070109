#include "data/country_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_bytes.h"
#include "base/text.h"
#include "data/country_file_reader.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Zones chosen to tell the rules apart, not as the world has them.
constexpr std::string_view kCountries =
    "Germany:        14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL;\n"
    "United States:  05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,N,W,K6(3)[6],W7(3)[6],=K1XX(4)[7],=N2NL/MM(7),=KH6/K1ZZ(31)[61]{OC};\n"
    "Hawaii:         31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    KH6;\n"
    "Canada:         05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VA,VE,VE3(4)[4],VE7(3)[2];\n"
    "England:        14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    G,M;\n"
    "Spain:          14:  37:  EU:   40.37:     4.88:    -1.0:  EA:\n"
    "    AM,EA;\n"
    "Croatia:        15:  28:  EU:   45.18:   -15.30:    -1.0:  9A:\n"
    "    9A,9A5(16);\n";

const CountryFile& Countries() {
  static const CountryFile file = [] {
    CountryFileRead read = ReadCountryFile(kCountries);
    EXPECT_EQ(read.unreadLines, 0u);
    return std::move(read.file);
  }();
  return file;
}

struct LookUp {
  std::string_view callsign;
  int cqZone;
};

void ExpectZonesIn(const CountryFile& file, std::initializer_list<LookUp> rows) {
  for (const LookUp& row : rows) {
    EXPECT_EQ(file.CqZone(row.callsign), row.cqZone) << row.callsign;
  }
}

void ExpectZones(std::initializer_list<LookUp> rows) { ExpectZonesIn(Countries(), rows); }

TEST(CountryFileTest, AnExactCallComesFirst) {
  ExpectZones({
      {"K1XX", 4},       // not K's 5
      {"K1XXA", 5},      // exact means exact
      {"N2NL/MM", 7},    // the whole callsign, before its parts are taken apart
      {"KH6/K1ZZ", 31},  // not Hawaii's listing (KH6), though with its zone
      {"k1xx", 4},       // case does not matter
  });
}

TEST(CountryFileTest, ThenTheLongestPrefix) {
  ExpectZones({
      {"K1ABC", 5},
      {"K6ABC", 3},
      {"KH6ABC", 31},
      {"VE3ABC", 4},
      {"VA3ABC", 5},
      {"9A1AA", 15},
      {"9A5AA", 16},
      {"DL1ABC", 14},
      {"D1ABC", 0},  // no prefix is shorter than D's listed ones
      {"XX9XX", 0},
      {"", 0},
  });
}

TEST(CountryFileTest, HowAStationOperatesIsNotWhere) {
  ExpectZones({
      {"K1ABC/P", 5},     // not a P prefix
      {"K1ABC/M", 5},     // not England
      {"K1ABC/MM", 5},    // not England
      {"K1ABC/AM", 5},    // not Spain
      {"K1ABC/QRP", 5},   //
      {"K1ABC/QRPP", 5},  //
      {"K1ABC/LH", 5},    //
      {"K1XX/P", 4},      // the home call's exact listing
      {"K1ABC/", 5},      // an empty part
      {"P/M", 0},         // nothing left
      {"/", 0},           //
  });
}

TEST(CountryFileTest, ADigitIsTheCallArea) {
  ExpectZones({
      {"K1ABC/6", 3},    // as K6ABC
      {"K6ABC/1", 5},    // as K1ABC: the digit replaces, it is not only dropped
      {"VE3ABC/7", 3},   // as VE7ABC
      {"9A1AA/5", 16},   // the area digit is the last digit followed by a letter: 9A5AA
      {"K1XX/6", 3},     // the home call's exact listing is its home, not where it is now
      {"K1ABC/6/P", 3},  //
      {"K1ABC/P/6", 3},  //
      {"KABC/6", 5},     // no area digit to replace: the home call as it is
  });
}

TEST(CountryFileTest, APartThatIsAKnownPrefixDecides) {
  ExpectZones({
      {"DL/K1ABC", 14},     // before the home call
      {"K1ABC/DL", 14},     // after it
      {"DL/K1ABC/P", 14},   //
      {"KH6/K1ABC", 31},    //
      {"DL/K1ABC/6", 14},   // over the call area
      {"K1ABC/XYZ", 5},     // an unknown part leaves the home call
      {"XYZ/K1ABC/6", 3},   //
      {"VE3/K1A", 4},       // equally long parts: the first is the prefix
      {"K1A/VE3", 5},       //
      {"DL/VE/K1ABC", 14},  // the shortest first
      {"VE/DLL/K1ABC", 5},  //
      {"D/VE/K1ABC", 5},    // D is no listed prefix
  });
}

TEST(CountryFileTest, TheRicherLookUpAppliesTheDecidingListing) {
  const std::optional<Country> portable = Countries().CountryOf("ve3abc/7");
  ASSERT_TRUE(portable);
  EXPECT_EQ(portable->name, "Canada");
  EXPECT_EQ(portable->cqZone, 3);
  EXPECT_EQ(portable->ituZone, 2);
  EXPECT_EQ(portable->continent, "NA");
  EXPECT_EQ(portable->primaryPrefix, "VE");

  const std::optional<Country> exact = Countries().CountryOf("KH6/K1ZZ");
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->name, "United States");
  EXPECT_EQ(exact->ituZone, 61);
  EXPECT_EQ(exact->continent, "OC");
  EXPECT_DOUBLE_EQ(exact->latitude, 37.60);

  EXPECT_FALSE(Countries().CountryOf("XX9XX"));
  EXPECT_FALSE(Countries().CountryOf(""));
}

TEST(CountryFileTest, ATextListedTwiceCountsAsListedLast) {
  const CountryFileRead read = ReadCountryFile(
      "First:  1: 1: EU: 0: 0: 0: A:\n    X,=X1Y,Z(7);\n"
      "Second: 2: 2: EU: 0: 0: 0: B:\n    X,=X1Y,Z;\n"
      "Third:  3: 3: EU: 0: 0: 0: C:\n    =X;\n");
  EXPECT_EQ(read.file.PrefixCount(), 2u);
  EXPECT_EQ(read.file.ExactCallCount(), 2u);
  EXPECT_EQ(read.file.CqZone("X2Y"), 2);
  EXPECT_EQ(read.file.CqZone("X1Y"), 2);
  EXPECT_EQ(read.file.CqZone("Z1Z"), 2);
  EXPECT_EQ(read.file.CqZone("X"), 3);  // an exact call and a prefix do not replace each other
}

TEST(CountryFileTest, EmptyWhenNothingCanBeFound) {
  EXPECT_TRUE(CountryFile().Empty());
  EXPECT_EQ(CountryFile().CqZone("K1ABC"), 0);
  EXPECT_TRUE(ReadCountryFile("Nowhere: 1: 1: EU: 0: 0: 0: X:\n    ;\n").file.Empty());
  EXPECT_FALSE(ReadCountryFile("Somewhere: 1: 1: EU: 0: 0: 0: X:\n    =X1X;\n").file.Empty());
}

class CountryFileLoadTest : public testing::Test {
 protected:
  ScratchFolder scratch;
};

TEST_F(CountryFileLoadTest, AMissingFileNamesWhereItWasLookedFor) {
  const std::string folder = FolderText(scratch.Path());
  const CountryFileLoad load = LoadCountryFile(folder);
  EXPECT_FALSE(load.found);
  EXPECT_TRUE(load.file.Empty());
  EXPECT_EQ(load.path, folder + "cty.dat");
}

TEST_F(CountryFileLoadTest, ReadsTheFileAndCountsItsUnreadLines) {
  scratch.Write("cty.dat", std::string(kCountries) + "garbage\n" + "more garbage\n");
  const CountryFileLoad load = LoadCountryFile(FolderText(scratch.Path()));
  EXPECT_TRUE(load.found);
  EXPECT_EQ(load.path, FolderText(scratch.Path()) + "cty.dat");
  EXPECT_EQ(load.file.CqZone("K6ABC"), 3);
  EXPECT_EQ(load.unreadLines, 2u);
  EXPECT_EQ(load.firstUnreadLine, 15u);
  EXPECT_EQ(load.firstUnread, "garbage");
}

TEST_F(CountryFileLoadTest, AFoundFileWithNothingInItIsEmpty) {
  scratch.Write("cty.dat", "");
  const CountryFileLoad load = LoadCountryFile(FolderText(scratch.Path()));
  EXPECT_TRUE(load.found);
  EXPECT_TRUE(load.file.Empty());
  EXPECT_EQ(load.unreadLines, 0u);
}

TEST_F(CountryFileLoadTest, FindsTheFileWhateverTheCaseOfItsName) {
  scratch.Write("CTY.DAT", "Somewhere: 1: 1: EU: 0: 0: 0: X:\n    =X1X;\n");
  const CountryFileLoad load = LoadCountryFile(FolderText(scratch.Path()));
  EXPECT_TRUE(load.found);
  EXPECT_EQ(load.file.CqZone("X1X"), 1);
  EXPECT_TRUE(EqualsIgnoringAsciiCase(load.path, FolderText(scratch.Path()) + "cty.dat"));
}

// The real file, where it is installed.
class SystemCountryFileTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!ReadFileBytes(kFile)) GTEST_SKIP() << "no cty.dat at " << kFile;
    std::string folder = kFile.substr(0, kFile.rfind('/') + 1);
    for (char& c : folder) {
      if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
    }
    m_folder = folder;
    m_load = LoadCountryFile(folder);
  }

  const std::string kFile = CTY_DAT_FIXTURE;
  std::string m_folder;
  CountryFileLoad m_load;
};

TEST_F(SystemCountryFileTest, ReadsEveryLine) {
  EXPECT_TRUE(m_load.found);
  EXPECT_EQ(m_load.unreadLines, 0u) << m_load.firstUnreadLine << ": " << m_load.firstUnread;
  EXPECT_GT(m_load.file.CountryCount(), 300u);
  EXPECT_GT(m_load.file.PrefixCount() + m_load.file.ExactCallCount(), 20'000u);
}

TEST_F(SystemCountryFileTest, FindsWellKnownZones) {
  ExpectZonesIn(m_load.file, {
                                 {"K1ABC", 5},
                                 {"W6ABC", 3},
                                 {"K1ABC/6", 3},
                                 {"VE3ABC", 4},
                                 {"VE7ABC", 3},
                                 {"JA1ABC", 25},
                                 {"DL1ABC", 14},
                                 {"DL/K1ABC", 14},
                                 {"K1ABC/DL", 14},
                                 {"G4ABC", 14},
                                 {"G4ABC/P", 14},
                                 {"VK2ABC", 30},
                                 {"ZL1ABC", 32},
                                 {"PY1ABC", 11},
                                 {"ZS6ABC", 38},
                                 {"KH6/K1ABC", 31},
                                 {"9A1AA", 15},
                                 {"LU1ABC", 13},
                             });
}

// The same data in the package's other format, read here on its own: each listing of every
// country is found with the zone it gives.
TEST_F(SystemCountryFileTest, FindsEveryListingWithTheZoneTheOtherFormatGives) {
  const std::string csvPath = kFile.substr(0, kFile.rfind('/') + 1) + "cty.csv";
  const std::optional<std::string> csv = ReadFileBytes(csvPath);
  if (!csv) GTEST_SKIP() << "no " << csvPath;

  std::map<std::string, int> zones;  // "=" before an exact call; the later listing counts
  std::string_view rest = *csv;
  while (!rest.empty()) {
    const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
    std::string_view line = Trim(rest.substr(0, lineEnd), " \r;");
    rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
    if (line.empty()) continue;
    // From the right, as a name may hold a comma: listings, offset, longitude, latitude, ITU
    // zone, CQ zone.
    std::size_t comma = line.size();
    std::string_view fields[6];
    for (std::string_view& field : fields) {
      const std::size_t before = line.rfind(',', comma - 1);
      ASSERT_NE(before, std::string_view::npos) << line;
      field = line.substr(before + 1, comma - before - 1);
      comma = before;
    }
    const int countryZone = std::stoi(std::string(fields[5]));
    std::string_view listings = fields[0];
    while (!listings.empty()) {
      const std::size_t blank = std::min(listings.find(' '), listings.size());
      const std::string_view listing = listings.substr(0, blank);
      listings.remove_prefix(std::min(blank + 1, listings.size()));
      const std::size_t overrides = std::min(listing.find_first_of("([<{~"), listing.size());
      const std::size_t zone = listing.find('(');
      zones[std::string(listing.substr(0, overrides))] =
          zone == std::string_view::npos ? countryZone
                                         : std::stoi(std::string(listing.substr(zone + 1)));
    }
  }
  ASSERT_GT(zones.size(), 20'000u);

  std::size_t wrong = 0;
  for (const auto& [listing, zone] : zones) {
    const bool exact = listing.starts_with('=');
    if (!exact && zones.contains("=" + listing)) continue;  // that one comes first
    const std::string callsign = exact ? listing.substr(1) : listing;
    if (m_load.file.CqZone(callsign) != zone && ++wrong <= 10) {
      ADD_FAILURE() << callsign << ": " << m_load.file.CqZone(callsign) << ", not " << zone;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
