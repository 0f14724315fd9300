#pragma once
// Memory for the runs one calculation keeps: handed out from large blocks and given back
// only all at once, when the arena goes. A calculation keeps hundreds of runs of a dozen
// small lists each, all alive to its end; taking each list from the heap and giving it
// back cost more than filling it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quarnel::Bot::V3 {

class RunArena {
 public:
  RunArena() = default;
  RunArena(const RunArena&) = delete;
  RunArena& operator=(const RunArena&) = delete;

  void* Allocate(size_t bytes, size_t align) {
    std::byte* at = Aligned(_next, align);
    if (!_next || bytes + align > static_cast<size_t>(_end - _next)) {
      size_t size = bytes + align > BLOCK ? bytes + align : BLOCK;
      _blocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
      _next = _blocks.back().get();
      _end = _next + size;
      at = Aligned(_next, align);
    }
    _next = at + bytes;
    return at;
  }

 private:
  static constexpr size_t BLOCK = size_t{1} << 16;

  static std::byte* Aligned(std::byte* p, size_t align) {
    size_t misaligned = reinterpret_cast<uintptr_t>(p) % align;
    return misaligned ? p + (align - misaligned) : p;
  }

  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  std::byte* _next = nullptr;  // free space in the last block
  std::byte* _end = nullptr;
};

// A standard allocator over a RunArena; giving back does nothing.
template <typename T>
class ArenaAllocator {
 public:
  using value_type = T;

  explicit ArenaAllocator(RunArena& arena) : _arena(&arena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) : _arena(other.Arena()) {}

  T* allocate(size_t n) { return static_cast<T*>(_arena->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, size_t) {}
  RunArena* Arena() const { return _arena; }

  template <typename U>
  bool operator==(const ArenaAllocator<U>& other) const { return _arena == other.Arena(); }
  template <typename U>
  bool operator!=(const ArenaAllocator<U>& other) const { return _arena != other.Arena(); }

 private:
  RunArena* _arena;
};

template <typename T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

}  // namespace Quarnel::Bot::V3
