#pragma once
// ObjectPool: the memory of the engine's objects of one type, in slots carved
// from slabs, so that objects made one after another lie one after another
// whatever the heap looked like, and a phase that visits them in creation
// order reads memory in order.
//
//   Allocate()       a slot of the pool's size and alignment (uninitialised)
//   Free(slot)       gives a slot back; the newest freed is reused first
//   live()           slots handed out and not given back
//
// When the last live slot goes, the pool starts again from its first slab,
// so a scene built after a teardown is laid out in creation order again.
// Slabs grow from a few kilobytes to a cap, so a type with a handful of
// objects costs little. Main thread only. The engine owns its pools and frees
// every object before them.

#include <cstddef>
#include <memory>
#include <vector>

namespace hunt {

class ObjectPool {
 public:
  ObjectPool(std::size_t size, std::size_t align);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  void* Allocate();
  void Free(void* slot) noexcept;
  std::size_t live() const { return live_; }
  std::size_t stride() const { return stride_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Slab {
    std::byte* memory;
    std::size_t bytes;
  };

  void NextSlab();

  std::size_t stride_;
  std::size_t align_;
  std::vector<Slab> slabs_;
  std::size_t slab_ = 0;  // the slab being carved
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  FreeSlot* free_ = nullptr;
  std::size_t live_ = 0;
};

// Ends an object that lives in a pool (or, with no pool, on the heap): the
// deleter of the engine's owning pointers to game objects and components.
template <class T>
struct PoolDelete {
  ObjectPool* pool = nullptr;
  void operator()(T* object) const noexcept {
    if (!pool) {
      delete object;
      return;
    }
    object->~T();  // virtual where T's destructor is: the whole object goes
    pool->Free(object);
  }
};

template <class T>
using PoolPtr = std::unique_ptr<T, PoolDelete<T>>;

}  // namespace hunt
