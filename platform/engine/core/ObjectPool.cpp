#include "platform/engine/core/ObjectPool.hpp"

#include <algorithm>
#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HUNT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUNT_POOL_ASAN 1
#endif
#endif

#ifdef HUNT_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace hunt {
namespace {

// The first slab holds a few objects; each next one twice as many bytes, up
// to the cap: a big population sits in long runs, a small one costs little.
constexpr std::size_t kFirstSlabBytes = std::size_t{4} * 1024;
constexpr std::size_t kSlabCapBytes = std::size_t{256} * 1024;
// Slabs start on a cache line, so that a type whose size is a multiple of a
// line keeps each object on lines of its own.
constexpr std::size_t kSlabAlign = 64;

// Freed slots are poisoned in the address-sanitizer build, so a use after
// free is still caught although the memory stays in the pool.
void Poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef HUNT_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef HUNT_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

}  // namespace

ObjectPool::ObjectPool(std::size_t size, std::size_t align)
    : stride_(0), align_(std::max({align, alignof(FreeSlot), kSlabAlign})) {
  const std::size_t slotAlign = std::max(align, alignof(FreeSlot));
  const std::size_t bytes = std::max(size, sizeof(FreeSlot));
  stride_ = (bytes + slotAlign - 1) / slotAlign * slotAlign;
}

ObjectPool::~ObjectPool() {
  assert(live_ == 0 && "a pooled object outlived its pool");
  for (const Slab& slab : slabs_) {
    Unpoison(slab.memory, slab.bytes);
    ::operator delete(slab.memory, std::align_val_t(align_));
  }
}

void ObjectPool::NextSlab() {
  if (slab_ + 1 < slabs_.size()) {
    ++slab_;
  } else {
    const std::size_t previous = slabs_.empty() ? 0 : slabs_.back().bytes;
    std::size_t bytes = previous == 0 ? kFirstSlabBytes : std::min(previous * 2, kSlabCapBytes);
    bytes = std::max(bytes, stride_);
    bytes = bytes / stride_ * stride_;
    auto* memory = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(align_)));
    Poison(memory, bytes);
    slabs_.push_back({memory, bytes});
    slab_ = slabs_.size() - 1;
  }
  cursor_ = slabs_[slab_].memory;
  end_ = cursor_ + slabs_[slab_].bytes;
}

void* ObjectPool::Allocate() {
  ++live_;
  if (free_) {
    FreeSlot* slot = free_;
    Unpoison(slot, stride_);
    free_ = slot->next;
    return slot;
  }
  if (cursor_ == end_) NextSlab();
  std::byte* slot = cursor_;
  cursor_ += stride_;
  Unpoison(slot, stride_);
  return slot;
}

void ObjectPool::Free(void* slot) noexcept {
  assert(live_ > 0);
  if (--live_ == 0) {
    // Empty: carve from the start again, in address order.
    free_ = nullptr;
    for (const Slab& slab : slabs_) Poison(slab.memory, slab.bytes);
    slab_ = 0;
    cursor_ = slabs_.empty() ? nullptr : slabs_.front().memory;
    end_ = slabs_.empty() ? nullptr : cursor_ + slabs_.front().bytes;
    return;
  }
  auto* freed = static_cast<FreeSlot*>(slot);
  freed->next = free_;
  free_ = freed;
  Poison(freed, stride_);
}

}  // namespace hunt
