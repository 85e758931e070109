/*
 * Finds which journals are copies or beginnings of others by hashing each text once. The
 * constructor goes from the shortest journal to the longest and looks in each for the hashes of
 * those before it; a match is only a candidate until the shorter one has been read again and its
 * bytes compared. ReadInstead answers from the two tables filled this way, and
 * JournalIdentityOfFiles supplies sizes and bytes from the file system.
 */
#include "reconcile/journal_identity.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <system_error>

#include "base/file_bytes.h"

namespace reconcile {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// FNV-1a of the text's bytes and of each of its beginnings whose length is asked for.
struct Hashes {
  std::uint64_t whole = kFnvOffset;
  std::map<std::uint64_t, std::uint64_t> ofBeginning;  // by length
};

// The lengths must be in ascending order, as they are met in one pass.
Hashes HashesOf(const std::string& text, const std::vector<std::uint64_t>& lengths) {
  Hashes hashes;
  auto next = lengths.begin();
  std::uint64_t hash = kFnvOffset;
  // Runs one past the last byte so that the text's own length is recorded too. The hash is stored
  // before byte at is mixed in, so it covers exactly the first at bytes: for lengths 3 and 10, a
  // text of 10 bytes gives both.
  for (std::size_t at = 0; at <= text.size(); ++at) {
    for (; next != lengths.end() && *next == at; ++next) {
      hashes.ofBeginning[at] = hash;
    }
    if (at < text.size()) {
      hash = (hash ^ static_cast<unsigned char>(text[at])) * kFnvPrime;
    }
  }
  hashes.whole = hash;
  return hashes;
}

}  // namespace

JournalIdentity::JournalIdentity(const std::vector<std::optional<std::uint64_t>>& sizes,
                                 const std::function<std::optional<std::string>(std::size_t)>& read)
    : m_longest(sizes.size()), m_firstTwin(sizes.size()) {
  // Shortest first, so that each journal is looked for in the longer ones after it.
  std::vector<std::size_t> order;
  for (std::size_t index = 0; index < sizes.size(); ++index) {
    if (sizes[index]) order.push_back(index);
  }
  if (order.size() < 2) return;
  // Stable, so journals of one size stay in the order given; the choice of the first among those
  // alike rests on it.
  std::ranges::stable_sort(order, {}, [&sizes](std::size_t index) { return *sizes[index]; });
  std::vector<std::uint64_t> lengths;
  for (const std::size_t index : order) lengths.push_back(*sizes[index]);
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());

  std::map<std::size_t, std::uint64_t> wholeHash;  // of the journals read so far
  for (const std::size_t longer : order) {
    const std::optional<std::string> text = read(longer);
    if (!text || text->size() != *sizes[longer]) continue;  // changed since: left alone
    const Hashes hashes = HashesOf(*text, lengths);
    for (const auto& [shorter, hash] : wholeHash) {
      const auto beginning = hashes.ofBeginning.find(*sizes[shorter]);
      if (beginning == hashes.ofBeginning.end() || beginning->second != hash) continue;
      const std::optional<std::string> again = read(shorter);
      // Equal hashes do not prove equal bytes, and the shorter file may have changed since it was
      // hashed.
      if (!again || !text->starts_with(*again)) continue;
      if (again->size() == text->size()) {
        // With the same bytes at 0, 1 and 2, both 1 and 2 get 0, and 0 gets none, so one of them
        // is still read itself.
        if (!m_firstTwin[longer]) m_firstTwin[longer] = shorter;  // by index, the first comes first
      } else if (!m_longest[shorter] || *sizes[*m_longest[shorter]] < text->size()) {
        // Of longest journals alike, the first given, which comes first here.
        m_longest[shorter] = longer;
      }
    }
    // Entered only after the search, so that a journal is not found in itself.
    wholeHash[longer] = hashes.whole;
  }
}

std::optional<std::size_t> JournalIdentity::ReadInstead(std::size_t index,
                                                        const std::string& startLine) const {
  // The longer journal goes before a twin, so twins that both begin it lead to the same one.
  if (!startLine.empty() && m_longest.at(index)) return m_longest[index];
  return m_firstTwin.at(index);
}

JournalIdentity JournalIdentityOfFiles(const std::vector<std::string>& files) {
  std::vector<std::optional<std::uint64_t>> sizes;
  for (const std::string& file : files) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(file, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    // The error_code overloads do not throw: a missing file just has no size and is left out.
    sizes.push_back(regular && !error ? std::optional<std::uint64_t>(size) : std::nullopt);
  }
  return JournalIdentity(sizes,
                         [&files](std::size_t index) { return ReadFileBytes(files[index]); });
}

}  // namespace reconcile
