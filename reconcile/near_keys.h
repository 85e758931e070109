#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How garbled partners are found without weighing every pair of callsigns: each callsign gives
// the texts made by deleting none, one or two of its bytes, so two callsigns one or two edits
// apart (Levenshtein) give a text in common. A near key is the hash of such a text and the index
// of its contact.

namespace reconcile {

// Callsigns longer than this are never garbled: no callsign is that long, and the keys of a text
// grow with the square of its length.
inline constexpr std::size_t kLongestGarbledCall = 20;

// At most this many logged keys of one text are paired with each typed key: it bounds the work
// when very many logged texts are alike (a hostile log).
inline constexpr std::size_t kMaxPerKey = 256;

// The callsign as garbling sees it: one longer than kLongestGarbledCall stands as the empty text,
// which is never garbled.
std::string_view GarbleCall(std::string_view call);

// The hash of a text near a callsign in the high half, the index of its contact in the low one.
// As numbers they sort by hash, then contact.
using NearKey = std::uint64_t;

inline NearKey MakeNearKey(std::uint32_t hash, std::uint32_t index) {
  return std::uint64_t{hash} << 32 | index;
}
inline std::uint32_t HashOf(NearKey key) { return static_cast<std::uint32_t>(key >> 32); }
inline std::uint32_t IndexOf(NearKey key) { return static_cast<std::uint32_t>(key); }

// The near keys of callsigns given in time order (see GarbleCall), by hash, then time.
std::vector<NearKey> NearKeys(const std::vector<std::string>& calls);
std::vector<NearKey> NearKeys(std::span<const std::string> calls);
std::vector<NearKey> NearKeys(std::span<const std::string_view> calls);

// The pairs of a typed and a logged callsign (indices into typedMs and loggedMs) that give a text
// in common, the logged one's time from before ms before the typed one's to after ms after it:
// one sorted pass over the keys of both sides, the logged keys of a text taken by time and at most
// kMaxPerKey of them for each typed key. By typed contact, then logged one, each pair once.
std::vector<std::pair<std::uint32_t, std::uint32_t>> NearPairs(
    const std::vector<NearKey>& typed, std::span<const std::int64_t> typedMs,
    const std::vector<NearKey>& logged, std::span<const std::int64_t> loggedMs, std::int64_t before,
    std::int64_t after);

}  // namespace reconcile
