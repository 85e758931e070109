#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The country file (cty.dat): which country, and so which CQ zone, a callsign belongs to. Its
// reading is data/country_file_reader.h's; this is the table and its look-up.
//
// A callsign is looked up with ASCII letters folded to upper case, by these rules in turn:
//  1. The whole callsign listed as an exact call ("=K1ABC", "=VE2/G3ZAY/P") decides.
//  2. Without '/': the longest listed prefix that begins the callsign decides.
//  3. With '/': the parts between the '/' are taken apart. Empty parts and the parts P, M, MM,
//     AM, QRP, QRPP and LH are dropped: they say how the station operates, not where. A part of
//     one digit is dropped too and names the call area (the last one when there are several).
//  4. The longest remaining part is the home call (the last of equally long ones). Any other part
//     that begins with a listed prefix decides, the shortest first (the first of equally short
//     ones): "DL/K1ABC" and "K1ABC/DL" are in Germany.
//  5. Otherwise the home call decides. With a call area, it is looked up by rule 2 with its own
//     call area digit (its last digit followed by a letter) replaced: "K1ABC/6" as "K6ABC". A home
//     call without such a digit, or without a call area, is looked up by rules 1 and 2.
//  6. Nothing left, or nothing listed: unknown.
// The country's fields are then overridden by what the listing that decided carries.

// A country as the file describes it, with a listing's overrides applied. Latitude, longitude and
// the UTC offset are as the file gives them: west of Greenwich and behind UTC are positive.
struct Country {
  std::string name;
  int cqZone = 0;         // 1 to 40
  int ituZone = 0;        // 1 to 90
  std::string continent;  // AF, AN, AS, EU, NA, OC or SA
  double latitude = 0;
  double longitude = 0;
  double utcOffset = 0;
  std::string primaryPrefix;  // without the '*' of a country on the WAE list only
  bool waeListOnly = false;
};

// What a listing (a prefix or exact call of a country's list) says in place of its country's
// fields: (cq), [itu], {continent}, <latitude/longitude> and ~offset~.
struct CountryOverrides {
  int cqZone = 0;         // 0: the country's
  int ituZone = 0;        // 0: the country's
  std::string continent;  // empty: the country's
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> utcOffset;

  bool operator==(const CountryOverrides&) const = default;
};

class CountryFile {
 public:
  CountryFile() = default;

  // The CQ zone of callsign's country; 0 when it is unknown.
  int CqZone(std::string_view callsign) const;
  // callsign's country with the deciding listing's overrides; nothing when it is unknown.
  std::optional<Country> CountryOf(std::string_view callsign) const;

  // True when nothing can be found: no prefix and no exact call.
  bool Empty() const { return m_prefixes.empty() && m_exactCalls.empty(); }
  std::size_t CountryCount() const { return m_countries.size(); }
  std::size_t PrefixCount() const { return m_prefixes.size(); }
  std::size_t ExactCallCount() const { return m_exactCalls.size(); }

 private:
  friend class CountryFileBuilder;

  // A listing held compactly, its text in m_texts: the file has some 27,000.
  struct Entry {
    std::uint32_t textBegin = 0;
    std::uint32_t textLength = 0;
    std::uint32_t country = 0;
    std::uint32_t overrides = 0;  // 1 + index into m_overrides; 0 for none
  };

  std::string_view TextOf(const Entry& entry) const {
    return std::string_view(m_texts.data() + entry.textBegin, entry.textLength);
  }
  const Entry* Decide(std::string_view upperCallsign) const;
  const Entry* Find(const std::vector<Entry>& entries, std::string_view text) const;
  const Entry* LongestPrefix(std::string_view call) const;

  std::vector<Country> m_countries;
  std::vector<CountryOverrides> m_overrides;
  std::string m_texts;
  std::vector<Entry> m_prefixes;    // sorted by text
  std::vector<Entry> m_exactCalls;  // sorted by text
  std::size_t m_longestPrefix = 0;
};

// Makes a country file, country by country, each followed by its listings: its prefixes, and its
// exact calls (written "=K1ABC" in the file). A text listed twice, both times as prefix or both
// times as exact call, counts as listed last.
class CountryFileBuilder {
 public:
  void AddCountry(Country country);
  // text is letters, digits and '/', kept in upper case. Ignored before the first country.
  void AddListing(std::string_view text, bool exactCall, const CountryOverrides& overrides);
  CountryFile Build() &&;

 private:
  CountryFile m_file;
  std::size_t m_overridesAddedLast = 0;
};

// The country file as found for a run.
struct CountryFileLoad {
  CountryFile file;
  // The file read or, when none was found, the place looked (the databases folder and the name).
  std::string path;
  bool found = false;
  std::size_t unreadLines = 0;
  std::string firstUnread;          // the first unread line, shortened for a message
  std::size_t firstUnreadLine = 0;  // its number, from 1; 0 when every line was read
};

// Reads "cty.dat" in the databases folder (a folder text ending with a path separator), found as
// "master.scp" is (see data/callsign_file.h): the exact name, otherwise the name matching it
// without regard to case. A file that cannot be opened is not found; one that does not fit in
// memory is found and empty.
CountryFileLoad LoadCountryFile(const std::string& databasesDir);
