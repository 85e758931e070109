/*
 * Keeps freed blocks in linked lists, one for each size step, the link being written into the
 * block itself. Give puts a block on its step's list and Take looks there before it turns to
 * malloc. The mutex guards the lists and the byte count, not the calls to malloc and free.
 */
#include "reconcile/kept_blocks.h"

#include <bit>
#include <cstdlib>
#include <limits>
#include <new>

namespace reconcile {

KeptBlocks::~KeptBlocks() {
  for (Kept*& first : m_kept) {
    while (first != nullptr) {
      Kept* const next = first->next;
      std::free(first);
      first = next;
    }
  }
}

// size lies in (2^e, 2^(e+1)]: step k of 1 to 4 ends at 2^e + k 2^(e-2).
int KeptBlocks::StepOf(std::size_t size) {
  // For 102400 bytes e is 16, a quarter 16384 and k 3, so the step is 66 and its size 114688.
  // Subtracting 1 puts a power of two at the end of its range, so a step's size maps back to that
  // step.
  const int e = std::bit_width(size - 1) - 1;
  const std::size_t quarter = std::size_t{1} << (e - 2);
  const std::size_t k = (size - (std::size_t{1} << e) + quarter - 1) / quarter;
  return e * kStepsPerDoubling + static_cast<int>(k) - 1;
}

std::size_t KeptBlocks::StepSize(std::size_t size) {
  if (size > std::numeric_limits<std::size_t>::max() / 2) return 0;
  return SizeOfStep(StepOf(size));
}

std::size_t KeptBlocks::SizeOfStep(int step) {
  const int e = step / kStepsPerDoubling;
  const std::size_t k = static_cast<std::size_t>(step % kStepsPerDoubling) + 1;
  return (std::size_t{1} << e) + k * (std::size_t{1} << (e - 2));
}

KeptBlocks::Block KeptBlocks::Take(std::size_t size) {
  const std::size_t stepSize = StepSize(size);
  if (stepSize == 0) return {};
  {
    const std::lock_guard lock(m_mutex);
    const int first = StepOf(size);
    // The last step tried is twice the first one's size.
    for (int step = first; step <= first + kStepsPerDoubling && step < kSteps; ++step) {
      if (Kept* const block = m_kept[step]) {
        m_kept[step] = block->next;
        const std::size_t blockSize = SizeOfStep(step);
        m_keptBytes -= blockSize;
        return {block, blockSize};
      }
    }
  }
  return {std::malloc(stepSize), stepSize};
}

void KeptBlocks::Give(Block block) {
  {
    const std::lock_guard lock(m_mutex);
    if (m_keptBytes + block.size <= m_keptLimit) {
      // The size must be the one Take returned, as it picks the list.
      Kept*& first = m_kept[StepOf(block.size)];
      first = new (block.memory) Kept{first};
      m_keptBytes += block.size;
      return;
    }
  }
  std::free(block.memory);
}

std::size_t KeptBlocks::KeptBytes() const {
  const std::lock_guard lock(m_mutex);
  return m_keptBytes;
}

}  // namespace reconcile
