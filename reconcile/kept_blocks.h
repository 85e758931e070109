#pragma once

#include <cstddef>
#include <mutex>

namespace reconcile {

// Large blocks of memory kept when freed, for the next request of their size, up to a bound. The
// check reads logs one after another and each needs the same large buffers (its text, its
// contacts, the near keys of its callsigns); a C library that gives such blocks back to the system
// as soon as they are freed, as the Windows one does, makes every log fault all their pages in
// afresh. Sizes are rounded up to one of four steps between two powers of two; a kept block serves
// any request of its step or of the four below it (its pages are in memory already, so a smaller
// request costs nothing more). Thread-safe; calls only malloc and free, so that operator new may
// use it.
class KeptBlocks {
 public:
  // Smaller requests are the C library's affair: it keeps such blocks on its own.
  static constexpr std::size_t kSmallest = std::size_t{64} << 10;

  explicit KeptBlocks(std::size_t keptLimit) : m_keptLimit(keptLimit) {}
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks();

  // The size of the blocks that serve a request of size bytes (at least kSmallest); 0 when none
  // can be that large.
  static std::size_t StepSize(std::size_t size);

  struct Block {
    void* memory = nullptr;  // nullptr when the system has no more
    std::size_t size = 0;
  };

  // A block of at least size bytes (at least kSmallest): the smallest kept one that serves it, or
  // a new one.
  Block Take(std::size_t size);
  // A block Take gave: kept while the blocks kept stay within the limit, else freed.
  void Give(Block block);

  std::size_t KeptBytes() const;

 private:
  static constexpr int kStepsPerDoubling = 4;
  static constexpr int kSteps = 64 * kStepsPerDoubling;
  static int StepOf(std::size_t size);
  static std::size_t SizeOfStep(int step);

  // A kept block holds the next one of its step.
  struct Kept {
    Kept* next;
  };

  mutable std::mutex m_mutex;
  const std::size_t m_keptLimit;
  std::size_t m_keptBytes = 0;
  Kept* m_kept[kSteps] = {};
};

}  // namespace reconcile
