#include "data/callsign_index.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/master_scp.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VORKAPLE_CLASSIFY_SSE2 1
#endif

namespace {

// Read on piece by piece from piece, which begins a piece that is not counted yet.
void IndexFrom(std::string_view bytes, std::size_t piece, CallsignIndex& index) {
  constexpr std::size_t kMarkEvery = 64;
  while (piece < bytes.size()) {
    const Piece read = ReadPiece(bytes, piece);
    if (read.callsignLength != 0) {
      if (index.count % kMarkEvery == 0) index.marks.push_back({piece, index.count});
      ++index.count;
    }
    piece = read.end;
  }
}

#ifdef VORKAPLE_CLASSIFY_SSE2

constexpr std::size_t kChunk = 16;
constexpr std::size_t kBlock = 4 * kChunk;
constexpr std::size_t kSegment = 16 * kBlock;  // bytes between two marks
// A line of kPieceMax bytes or more leaves at least this many blocks in a row without a line
// start, whatever its alignment.
constexpr int kLongLineBlocks = static_cast<int>(kPieceMax / kBlock) - 1;

__m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

std::uint64_t Bits(__m128i lanes) { return static_cast<std::uint16_t>(_mm_movemask_epi8(lanes)); }

std::size_t SumOfBytes(__m128i counts) {
  const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
  return static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
         static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

// For a line start whose first byte the chunks cannot judge alone.
bool GivesCallsign(std::string_view bytes, std::size_t piece) {
  if (bytes[piece] == 'V' && bytes.substr(piece, 3) != "VER") return true;
  return ReadPiece(bytes, piece).callsignLength != 0;
}

// Marks the first line that begins at or after position, when there is one. Lines begin only
// after a line feed, so as many callsigns come before that line as before position.
void MarkFirstLineFrom(std::string_view bytes, std::size_t position, CallsignIndex& index) {
  std::size_t lineStart = position;
  if (bytes[position - 1] != '\n') {
    const std::size_t lineFeed = bytes.find('\n', position);
    if (lineFeed == std::string_view::npos) return;
    lineStart = lineFeed + 1;
  }
  if (lineStart < bytes.size()) index.marks.push_back({lineStart, index.count});
}

// Every piece is a line here: the index gives up (nothing) where a line may be longer.
std::optional<CallsignIndex> IndexByChunks(std::string_view bytes) {
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i v = _mm_set1_epi8('V');
  const char* const data = bytes.data();

  CallsignIndex index;
  if (bytes.empty()) return index;
  index.marks.push_back({0, 0});
  index.count = ReadPiece(bytes, 0).callsignLength != 0 ? 1 : 0;

  // Each position from 1 on begins a line when the byte before it is a line feed. A line that
  // begins with a byte above "#" other than "V" gives a callsign; those are counted in byte
  // lanes. The others are judged one by one, outside the loop over the chunks so that nothing
  // there waits on a call.
  int blocksWithoutStart = 0;
  std::size_t block = 1;
  for (; bytes.size() - block >= kBlock; block += kBlock) {
    if ((block - 1) % kSegment == 0 && block > 1) MarkFirstLineFrom(bytes, block, index);
    __m128i laneCounts = _mm_setzero_si128();
    __m128i anyStart = _mm_setzero_si128();
    std::uint64_t toJudge = 0;
    for (std::size_t chunk = 0; chunk < kBlock / kChunk; ++chunk) {
      const char* const at = data + block + chunk * kChunk;
      const __m128i x = Load(at);
      const __m128i starts = _mm_cmpeq_epi8(Load(at - 1), lineFeed);
      const __m128i doubtful =
          _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, hash), x), _mm_cmpeq_epi8(x, v));
      laneCounts = _mm_sub_epi8(laneCounts, _mm_andnot_si128(doubtful, starts));
      anyStart = _mm_or_si128(anyStart, starts);
      toJudge |= Bits(_mm_and_si128(doubtful, starts)) << (chunk * kChunk);
    }
    index.count += SumOfBytes(laneCounts);
    for (; toJudge != 0; toJudge &= toJudge - 1) {
      if (GivesCallsign(bytes, block + static_cast<std::size_t>(std::countr_zero(toJudge)))) {
        ++index.count;
      }
    }
    if (_mm_movemask_epi8(anyStart) != 0) {
      blocksWithoutStart = 0;
    } else if (++blocksWithoutStart >= kLongLineBlocks) {
      return std::nullopt;
    }
  }

  // The rest piece by piece from the latest line start, counted already if before block.
  const std::size_t lastLineFeed = bytes.substr(0, block).rfind('\n');
  const std::size_t lineStart = lastLineFeed == std::string_view::npos ? 0 : lastLineFeed + 1;
  IndexFrom(bytes, lineStart < block ? ReadPiece(bytes, lineStart).end : lineStart, index);
  return index;
}

#endif

}  // namespace

CallsignIndex IndexPieceByPiece(std::string_view bytes) {
  CallsignIndex index;
  IndexFrom(bytes, 0, index);
  return index;
}

CallsignIndex IndexCallsigns(std::string_view bytes) {
#ifdef VORKAPLE_CLASSIFY_SSE2
  if (std::optional<CallsignIndex> index = IndexByChunks(bytes)) return std::move(*index);
#endif
  return IndexPieceByPiece(bytes);
}
