#include "data/country_file.h"

#include <fstream>

int CountryFile::CqZone(std::string_view) const { return 0; }

bool CountryFile::Empty() const { return true; }

CountryFileLoad LoadCountryFile(const std::string& databasesDir) {
  const std::string path = databasesDir + "cty.dat";
  return {CountryFile{}, path, std::ifstream(path).is_open(), 0, ""};
}
