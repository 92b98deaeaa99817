/*
 * Replaces the global new and delete operators with malloc and free around one atomic counter,
 * which LiveAllocations reads.
 */
#include "live_allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};

void* Allocate(std::size_t size) {
  // malloc may return null for size 0, which would pass for a failure; one byte avoids that.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void Release(void* block) noexcept {
  // Deleting null is allowed and was never counted, so it must not lower the count.
  if (block == nullptr) return;
  live.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

namespace jacassine::testing {
std::size_t LiveAllocations() noexcept { return live.load(); }
}  // namespace jacassine::testing

// The replaceable forms the program uses; aligned ones fall back to the library's.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
