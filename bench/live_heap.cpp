/*
 * Replaces the global new and delete so that each block records its requested size in a header,
 * and one shared atomic counter rises on allocation and falls by the same amount on release. The
 * array and nothrow forms go through the same pair of functions, so their blocks share one layout.
 */
#include "bench/live_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> g_liveBytes{0};

// Each block carries its size in front, kept aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  // Counted only once malloc has succeeded; the header itself is left out.
  g_liveBytes += static_cast<std::int64_t>(size);
  // With a 16-byte header, a request for 100 bytes takes 116 and returns the address 16 in.
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) noexcept {
  // Deleting null must do nothing; there is no header in front of it.
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  g_liveBytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

std::int64_t LiveHeapBytes() { return g_liveBytes.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
