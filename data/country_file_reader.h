#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/country_file.h"

// The line rules of the country file (cty.dat). Lines end at a line feed; a carriage return
// counts as a blank, and blank lines are skipped wherever they are. A UTF-8 byte order mark at the
// start of the file is skipped.
//
// A country begins with a country line of eight fields, each ended by ':':
//     name: CQ zone: ITU zone: continent: latitude: longitude: UTC offset: primary prefix:
// Blanks around a field do not count. The name must not be empty; the CQ zone is a whole number
// from 1 to 40, the ITU zone from 1 to 90; the continent is AF, AN, AS, EU, NA, OC or SA;
// latitude, longitude and UTC offset are decimal numbers within ±90, ±180 and ±24; the primary
// prefix is letters, digits and '/', after a '*' when the country is on the WAE list only.
//
// Its list follows, from just after the eighth ':' to the first ';': entries separated by ','
// (a line's end separates too), each a prefix ("K") or an exact call ("=K1ABC"), letters and
// digits, '/' too in an exact call, then any of the overrides (cq), [itu], <latitude/longitude>,
// {continent} and ~offset~ with the values the country line allows. Blanks around an entry do not
// count; an empty entry is skipped.
//
// What cannot be read counts by line, each line once:
//  - a line outside a list that is not a country line (so also the list lines of a country line
//    that could not be read); the country is not taken;
//  - a list line with an entry that cannot be read, or with more than blanks after the ';': its
//    other entries are taken;
//  - a country line whose list reaches the next country line (a line holding ':') or the end of
//    the file without ';': the country and what its list gave are taken.

// The length of the first unread line as shown in a message, "..." marking a cut.
inline constexpr std::size_t kUnreadLineShown = 80;

struct CountryFileRead {
  CountryFile file;
  std::size_t unreadLines = 0;
  std::string firstUnread;          // the line, cut to kUnreadLineShown, bytes other than
                                    // printable ASCII shown as '?'
  std::size_t firstUnreadLine = 0;  // from 1; 0 when every line was read
};

CountryFileRead ReadCountryFile(std::string_view bytes);
