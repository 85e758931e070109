#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace reconcile {

// Which journals given for a check are one run's, so that it is read once. A journal is another's
// when its bytes are the other's, or their beginning: a copy taken while the run went on. Two with
// the same start line but different contacts are two runs. A journal without a start line is
// another's only when their bytes are the same.
//
// Journals can be large, so their texts are not kept: each is read once, shortest first, to find
// the shorter ones' hashes at its beginning, and a shorter one found there is read again to make
// sure. At most two texts are held at a time.
class JournalIdentity {
 public:
  // sizes: each journal's size in bytes, nothing when unknown (such a journal is never another's);
  // read: the bytes of the journal of that index, nothing when they cannot be read (then it is
  // nobody's).
  JournalIdentity(const std::vector<std::optional<std::uint64_t>>& sizes,
                  const std::function<std::optional<std::string>(std::size_t)>& read);

  // The journal to read instead of the one of that index, whose start line (empty when none) is
  // given: the longest of which it is the beginning, the first given of those alike; nothing when
  // it is read itself.
  std::optional<std::size_t> ReadInstead(std::size_t index, const std::string& startLine) const;

 private:
  std::vector<std::optional<std::size_t>> m_longest;    // of which it is the beginning
  std::vector<std::optional<std::size_t>> m_firstTwin;  // given before it, with the same bytes
};

// The identity of journal files: their sizes from the file system; only regular files are read.
JournalIdentity JournalIdentityOfFiles(const std::vector<std::string>& files);

}  // namespace reconcile
