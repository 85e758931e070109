#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where to find the callsigns of a MASTER.SCP image without holding a position for each: their
// number, and some marks, each a piece start with the number of callsigns before it. A callsign
// is found by reading on from the last mark before it.
struct CallsignIndex {
  struct Mark {
    std::size_t piece;
    std::size_t before;
    bool operator==(const Mark&) const = default;
  };

  std::size_t count = 0;
  std::vector<Mark> marks;  // in file order; the first at piece 0
};

// Indexes the image, classifying 16 bytes at a time where the processor allows and the lines are
// short; otherwise as IndexPieceByPiece does.
CallsignIndex IndexCallsigns(std::string_view bytes);

// Indexes the image one piece at a time: the plain reference for IndexCallsigns.
CallsignIndex IndexPieceByPiece(std::string_view bytes);
