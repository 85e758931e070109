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
#include "support/reference_callsign_reader.h"

namespace {

std::vector<std::string> ReadLineByLine(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) std::abort();
  std::vector<std::string> callsigns = ReadCallsignsLineByLine(file);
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
