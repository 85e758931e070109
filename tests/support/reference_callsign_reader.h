#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The callsigns of a MASTER.SCP stream read the plain way, as a reference for the loader: a line
// reader with a 1024-byte buffer and a count of 1023, each line cut at its first blank, tab or
// line end.
inline std::vector<std::string> ReadCallsignsLineByLine(std::FILE* file) {
  std::vector<std::string> callsigns;
  char line[1024];
  while (std::fgets(line, 1023, file) != nullptr) {
    if (line[0] == '\0' || line[0] == '\n' || line[0] == '\r' || line[0] == '#') continue;
    line[std::strcspn(line, " \t\r\n")] = '\0';
    const std::size_t length = std::strlen(line);
    if (length == 0 || (length == 11 && std::strncmp(line, "VER", 3) == 0)) continue;
    callsigns.emplace_back(line);
  }
  return callsigns;
}
