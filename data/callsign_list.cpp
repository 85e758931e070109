/*
 * Finds a callsign by its position: a binary search picks the index mark to start from, then
 * pieces are read forward until enough callsigns have passed.
 */
#include "data/callsign_list.h"

#include <algorithm>
#include <iterator>

#include "data/master_scp.h"

std::string_view CallsignList::operator[](std::size_t index) const {
  // The last mark with at most index callsigns before it; the first mark has none.
  const auto mark = std::prev(std::upper_bound(
      m_index.marks.begin(), m_index.marks.end(), index,
      [](std::size_t wanted, const CallsignIndex::Mark& m) { return wanted < m.before; }));
  std::size_t piece = mark->piece;
  // From a mark with 64 before it, index 66 skips two callsigns and returns the third; pieces
  // without one are not counted.
  for (std::size_t toSkip = index - mark->before;;) {
    const Piece read = ReadPiece(m_bytes, piece);
    if (read.callsignLength != 0) {
      if (toSkip == 0) return std::string_view(m_bytes).substr(piece, read.callsignLength);
      --toSkip;
    }
    piece = read.end;
  }
}

std::size_t CallsignList::StorageBytes() const {
  return sizeof(*this) + m_bytes.capacity() +
         m_index.marks.capacity() * sizeof(CallsignIndex::Mark);
}
