// Any bytes as a country file: the reader takes what it can and counts the rest by line, naming the
// first in a short printable text; every callsign it finds lies in a CQ zone from 1 to 40.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "data/country_file_reader.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

void CheckLookUp(const CountryFile& file, std::string_view callsign) {
  const int zone = file.CqZone(callsign);
  const std::optional<Country> country = file.CountryOf(callsign);
  Require(zone == (country ? country->cqZone : 0), "CqZone and CountryOf agree");
  Require(zone >= 0 && zone <= 40, "a zone from 1 to 40, or 0");
  if (country) Require(country->ituZone >= 1 && country->ituZone <= 90, "an ITU zone from 1 to 90");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CountryFileRead read = ReadCountryFile(text);
  const std::size_t lines =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  Require(read.unreadLines <= lines, "no more unread lines than lines");
  Require((read.unreadLines == 0) == (read.firstUnreadLine == 0), "a first unread line when any");
  Require(read.firstUnreadLine <= lines, "the first unread line within the file");
  Require(read.firstUnread.size() <= kUnreadLineShown + 3, "the first unread line cut short");
  Require(std::all_of(read.firstUnread.begin(), read.firstUnread.end(),
                      [](char c) { return c >= ' ' && c <= '~'; }),
          "the first unread line printable");
  Require(read.file.Empty() == (read.file.PrefixCount() + read.file.ExactCallCount() == 0),
          "empty when nothing can be found");

  // The input's own words as callsigns reach every listing it holds and every rule of '/'.
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find_first_of(",;: \n\t=", begin), text.size());
    if (end > begin)
      CheckLookUp(read.file, text.substr(begin, std::min<std::size_t>(end - begin, 40)));
    begin = end + 1;
  }
  CheckLookUp(read.file, "K1ABC/6");
  return 0;
}
