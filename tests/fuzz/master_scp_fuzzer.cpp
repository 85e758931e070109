// Any bytes as MASTER.SCP: the loader must take exactly the callsigns that a line reader with a
// 1024-byte buffer and a count of 1023 finds, however the lines lie.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/callsign_index.h"
#include "data/master_scp.h"

namespace {

std::vector<std::string> ReadLineByLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> callsigns;
  if (size == 0) return callsigns;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) std::abort();
  char line[1024];
  while (std::fgets(line, 1023, file) != nullptr) {
    if (line[0] == '\0' || line[0] == '\n' || line[0] == '\r' || line[0] == '#') continue;
    line[std::strcspn(line, " \t\r\n")] = '\0';
    const std::size_t length = std::strlen(line);
    if (length == 0 || (length == 11 && std::strncmp(line, "VER", 3) == 0)) continue;
    callsigns.emplace_back(line);
  }
  std::fclose(file);
  return callsigns;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "mismatch: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CallsignList list = ParseCallsigns(bytes);
  const std::vector<std::string> expected = ReadLineByLine(data, size);
  Require(list.size() == expected.size(), "number of callsigns");
  Require(IndexPieceByPiece(bytes).count == expected.size(), "piece-by-piece count");
  for (std::size_t i = 0; i < expected.size(); ++i) Require(list[i] == expected[i], "callsign");
  return 0;
}
