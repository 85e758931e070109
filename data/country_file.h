#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A stand-in for the country file reader: it knows no zone. The reader replaces it.
class CountryFile {
 public:
  int CqZone(std::string_view callsign) const;  // 0 when unknown
  bool Empty() const;
};

// path: where it was read or, when not found, the places looked.
struct CountryFileLoad {
  CountryFile file;
  std::string path;
  bool found;
  std::size_t unreadLines;
  std::string firstUnread;
};

// "cty.dat" searched as MASTER.SCP is (data/callsign_file.h).
CountryFileLoad LoadCountryFile(const std::string& databasesDir);
