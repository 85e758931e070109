/*
 * Applies the line rules of MASTER.SCP to one piece at a time and makes a CallsignList from a
 * whole image.
 */
#include "data/master_scp.h"

#include <algorithm>
#include <utility>

#include "data/callsign_index.h"

namespace {

bool SkipsPiece(char first) {
  return first == '\0' || first == '\n' || first == '\r' || first == '#';
}

bool EndsToken(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

bool IsVersionLine(std::string_view token) {
  return token.size() == 11 && token.starts_with("VER");
}

}  // namespace

Piece ReadPiece(std::string_view bytes, std::size_t begin) {
  // begin must lie inside bytes, since the byte there is read at once.
  const std::size_t limit = begin + std::min(kPieceMax, bytes.size() - begin);
  std::size_t cut = begin;
  std::size_t callsignLength = 0;
  if (!SkipsPiece(bytes[begin])) {
    while (cut < limit && !EndsToken(bytes[cut])) ++cut;
    const std::string_view token = bytes.substr(begin, cut - begin);
    if (!IsVersionLine(token)) callsignLength = token.size();
  }
  if (cut < limit && bytes[cut] == '\n') return {callsignLength, cut + 1};
  // The search stops at limit, so a 1500-byte line gives one piece of 1022 bytes and one of the
  // rest.
  const std::size_t lineFeed = bytes.substr(0, limit).find('\n', cut);
  return {callsignLength, lineFeed == std::string_view::npos ? limit : lineFeed + 1};
}

CallsignList ParseCallsigns(std::string fileBytes) {
  // The index is made before the bytes are moved; it holds offsets, which stay valid in the new
  // string.
  CallsignIndex index = IndexCallsigns(fileBytes);
  return CallsignList(std::move(fileBytes), std::move(index));
}
