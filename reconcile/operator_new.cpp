// vorkaple-reconcile's operator new and delete: blocks of KeptBlocks::kSmallest bytes and more are
// kept when freed (KeptBlocks), so that each log of a run reuses the memory of the one before on
// every platform, whatever its C library does with large blocks. Linked into the program only.
// Under AddressSanitizer (GCC's macro, clang's feature) the blocks are left to it, so that it sees
// every use after a free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORKAPLE_ADDRESS_SANITIZER
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(VORKAPLE_ADDRESS_SANITIZER)

#include <cstddef>
#include <cstdlib>
#include <new>

#include "reconcile/kept_blocks.h"

namespace {

// What the logs of a day of 50 stations need at most between two logs, with room.
constexpr std::size_t kKeptLimit = std::size_t{256} << 20;

// Each block begins with its size, as an unsized delete must know whether it was a large one: the
// size asked for, or for a large one the size of the block KeptBlocks gave.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Never destroyed: blocks are freed until the very end of the process.
reconcile::KeptBlocks& Kept() {
  alignas(reconcile::KeptBlocks) static unsigned char storage[sizeof(reconcile::KeptBlocks)];
  static reconcile::KeptBlocks* const kept = new (storage) reconcile::KeptBlocks(kKeptLimit);
  return *kept;
}

void* TryAllocate(std::size_t size) {
  if (size > static_cast<std::size_t>(-1) - kHeader) return nullptr;
  const std::size_t total = size + kHeader;
  const reconcile::KeptBlocks::Block block =
      total >= reconcile::KeptBlocks::kSmallest
          ? Kept().Take(total)
          : reconcile::KeptBlocks::Block{std::malloc(total), total};
  void* const raw = block.memory;
  if (raw == nullptr) return nullptr;
  *static_cast<std::size_t*>(raw) = block.size;
  return static_cast<unsigned char*>(raw) + kHeader;
}

void* Allocate(std::size_t size) {
  for (;;) {
    if (void* const block = TryAllocate(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  unsigned char* const raw = static_cast<unsigned char*>(block) - kHeader;
  const std::size_t total = *reinterpret_cast<std::size_t*>(raw);
  if (total >= reconcile::KeptBlocks::kSmallest) {
    Kept().Give({raw, total});
  } else {
    std::free(raw);
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

#endif
