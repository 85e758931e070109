#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/callsign_list.h"

// The line rules of MASTER.SCP. The file is taken in pieces, as a line reader with a 1024-byte
// buffer and a count of 1023 takes it: a piece runs to just after a line feed, or to at most
// kPieceMax bytes, or to the end of the file, so an overlong line gives several pieces. A piece
// that begins with NUL, line feed, carriage return or "#" is skipped; otherwise its token runs up
// to its first space, tab, carriage return, line feed or NUL. An empty token and the version line
// (a token of 11 characters beginning "VER") are skipped; every other token is a callsign, kept
// byte for byte.

inline constexpr std::size_t kPieceMax = 1022;

struct Piece {
  std::size_t callsignLength;  // of the callsign at the piece's start; 0 when it gives none
  std::size_t end;             // where the next piece begins
};

// The piece that begins at begin, which must be the start of a piece.
Piece ReadPiece(std::string_view bytes, std::size_t begin);

// The callsigns of a MASTER.SCP image, in file order, duplicates included. The image becomes the
// list's storage.
CallsignList ParseCallsigns(std::string fileBytes);
