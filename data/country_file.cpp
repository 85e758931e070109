/*
 * Builds the lookup tables of prefixes and exact calls and decides from them which country a
 * callsign belongs to. The builder takes countries and listings in file order, and Build sorts the
 * listings, an order the binary search of every lookup relies on. CqZone and CountryOf both go
 * through Decide, then lay the entry's overrides over its country's values.
 */
#include "data/country_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "data/country_file_reader.h"
#include "data/find_file.h"

namespace {

constexpr std::string_view kCountryFileName = "cty.dat";

// Parts after a '/' that say how a station operates, not where; "M" and "AM" are also prefixes.
constexpr std::array<std::string_view, 7> kOperatingParts = {"P",   "M",    "MM", "AM",
                                                             "QRP", "QRPP", "LH"};

// The call area digit is the last digit followed by a letter: "K1ABC", "9A1AA", "3DA0BP".
bool ReplaceCallArea(std::string& call, char area) {
  // Searching from the end leaves a leading digit alone: for area '4', "K1ABC" becomes "K4ABC",
  // and in "3DA0BP" the 0 changes, not the 3.
  for (std::size_t i = call.size(); i-- > 1;) {
    if (IsAsciiLetter(call[i]) && IsAsciiDigit(call[i - 1])) {
      call[i - 1] = area;
      return true;
    }
  }
  return false;
}

}  // namespace

void CountryFileBuilder::AddCountry(Country country) {
  m_file.m_countries.push_back(std::move(country));
}

void CountryFileBuilder::AddListing(std::string_view text, bool exactCall,
                                    const CountryOverrides& overrides) {
  // A listing belongs to the country added last; without one there is nothing to point to, and
  // size() - 1 below would wrap.
  if (m_file.m_countries.empty()) return;
  // Offsets into the shared text are 32 bits wide. The test comes before anything is appended, so
  // the throw leaves the tables unchanged.
  if (m_file.m_texts.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("country file beyond 4 GiB of listings");
  }
  CountryFile::Entry entry;
  entry.textBegin = static_cast<std::uint32_t>(m_file.m_texts.size());
  entry.textLength = static_cast<std::uint32_t>(text.size());
  entry.country = static_cast<std::uint32_t>(m_file.m_countries.size() - 1);
  for (const char c : text) m_file.m_texts.push_back(AsciiUpper(c));
  if (overrides != CountryOverrides()) {
    // Neighbours mostly carry the same overrides ("AA0(4)[7],AB0(4)[7],...").
    if (m_overridesAddedLast == 0 || m_file.m_overrides[m_overridesAddedLast - 1] != overrides) {
      m_file.m_overrides.push_back(overrides);
      // The number kept is the index plus one, so that 0 can mean no overrides; the lookups
      // subtract one again.
      m_overridesAddedLast = m_file.m_overrides.size();
    }
    entry.overrides = static_cast<std::uint32_t>(m_overridesAddedLast);
  }
  (exactCall ? m_file.m_exactCalls : m_file.m_prefixes).push_back(entry);
}

CountryFile CountryFileBuilder::Build() && {
  CountryFile& file = m_file;
  for (std::vector<CountryFile::Entry>* entries : {&file.m_prefixes, &file.m_exactCalls}) {
    // Texts are stored in the order listed, so textBegin orders equal texts.
    std::sort(entries->begin(), entries->end(), [&file](const auto& a, const auto& b) {
      const int order = file.TextOf(a).compare(file.TextOf(b));
      return order != 0 ? order < 0 : a.textBegin < b.textBegin;
    });
    // Going backwards, the first of each run of equal texts is the one listed last, so a later
    // listing replaces an earlier one: "K" under the first and the third country stays with the
    // third.
    const auto last = std::unique(
        entries->rbegin(), entries->rend(),
        [&file](const auto& a, const auto& b) { return file.TextOf(a) == file.TextOf(b); });
    // The kept entries have gathered at the back, still in ascending order; the leftovers before
    // them go.
    entries->erase(entries->begin(), last.base());
  }
  for (const CountryFile::Entry& prefix : file.m_prefixes) {
    file.m_longestPrefix = std::max<std::size_t>(file.m_longestPrefix, prefix.textLength);
  }
  return std::move(m_file);
}

int CountryFile::CqZone(std::string_view callsign) const {
  const Entry* entry = Decide(AsciiUpper(callsign));
  if (entry == nullptr) return 0;
  // An entry such as "AA0[7]" has overrides but no CQ zone; the 0 there leaves the country's zone
  // in force.
  if (entry->overrides != 0 && m_overrides[entry->overrides - 1].cqZone != 0) {
    return m_overrides[entry->overrides - 1].cqZone;
  }
  return m_countries[entry->country].cqZone;
}

std::optional<Country> CountryFile::CountryOf(std::string_view callsign) const {
  const Entry* entry = Decide(AsciiUpper(callsign));
  if (entry == nullptr) return std::nullopt;
  Country country = m_countries[entry->country];
  if (entry->overrides == 0) return country;
  const CountryOverrides& overrides = m_overrides[entry->overrides - 1];
  if (overrides.cqZone != 0) country.cqZone = overrides.cqZone;
  if (overrides.ituZone != 0) country.ituZone = overrides.ituZone;
  if (!overrides.continent.empty()) country.continent = overrides.continent;
  // These three are optional values, because 0 is a real latitude, longitude or offset and could
  // not mean "not given".
  country.latitude = overrides.latitude.value_or(country.latitude);
  country.longitude = overrides.longitude.value_or(country.longitude);
  country.utcOffset = overrides.utcOffset.value_or(country.utcOffset);
  return country;
}

const CountryFile::Entry* CountryFile::Decide(std::string_view call) const {
  if (call.empty()) return nullptr;
  if (const Entry* exact = Find(m_exactCalls, call)) return exact;
  if (call.find('/') == std::string_view::npos) return LongestPrefix(call);

  std::vector<std::string_view> parts;
  char area = '\0';
  for (std::size_t begin = 0; begin <= call.size();) {
    const std::size_t slash = std::min(call.find('/', begin), call.size());
    const std::string_view part = call.substr(begin, slash - begin);
    begin = slash + 1;
    // A single digit names a call area, not a place; if several are given, the last counts.
    if (part.size() == 1 && IsAsciiDigit(part.front())) {
      area = part.front();
    } else if (!part.empty() && std::find(kOperatingParts.begin(), kOperatingParts.end(), part) ==
                                    kOperatingParts.end()) {
      parts.push_back(part);
    }
  }
  if (parts.empty()) return nullptr;

  std::size_t home = 0;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // The longest part is taken as the home call, the later one on a tie.
    if (parts[i].size() >= parts[home].size()) home = i;
  }
  const std::string_view homeCall = parts[home];
  parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(home));
  std::stable_sort(parts.begin(), parts.end(),
                   [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  // Any other part that has a listed prefix decides, the shortest tried first: "VP9/K1ABC" goes by
  // "VP9" if that is listed.
  for (const std::string_view part : parts) {
    if (const Entry* prefix = LongestPrefix(part)) return prefix;
  }

  if (area != '\0') {
    std::string moved(homeCall);
    // "K1ABC/4" is looked up as "K4ABC", by prefix alone, so an exact listing of "K1ABC" is passed
    // over. The result stands even when no prefix fits.
    if (ReplaceCallArea(moved, area)) return LongestPrefix(moved);
  }
  if (const Entry* exact = Find(m_exactCalls, homeCall)) return exact;
  return LongestPrefix(homeCall);
}

const CountryFile::Entry* CountryFile::Find(const std::vector<Entry>& entries,
                                            std::string_view text) const {
  const auto found = std::lower_bound(
      entries.begin(), entries.end(), text,
      [this](const Entry& entry, std::string_view wanted) { return TextOf(entry) < wanted; });
  if (found == entries.end() || TextOf(*found) != text) return nullptr;
  return &*found;
}

const CountryFile::Entry* CountryFile::LongestPrefix(std::string_view call) const {
  // With a longest prefix of 4, "K1ABC" is tried as "K1AB", "K1A", "K1" and "K"; the first hit is
  // the longest.
  for (std::size_t length = std::min(call.size(), m_longestPrefix); length > 0; --length) {
    if (const Entry* prefix = Find(m_prefixes, call.substr(0, length))) return prefix;
  }
  return nullptr;
}

CountryFileLoad LoadCountryFile(const std::string& databasesDir) {
  CountryFileLoad load;
  try {
    FileFoundIgnoringCase found = ReadFileIgnoringCase(databasesDir, kCountryFileName);
    load.path = std::move(found.path);
    if (!found.bytes) return load;
    load.found = true;
    CountryFileRead read = ReadCountryFile(*found.bytes);
    load.file = std::move(read.file);
    load.unreadLines = read.unreadLines;
    load.firstUnread = std::move(read.firstUnread);
    load.firstUnreadLine = read.firstUnreadLine;
  } catch (const std::bad_alloc&) {
    // When memory runs out the file is left empty, not half filled, while path and found keep what
    // was set.
    load.file = CountryFile();
  } catch (const std::length_error&) {
    load.file = CountryFile();
  }
  return load;
}
