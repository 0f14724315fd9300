#pragma once
// The movement system's fighters as parallel arrays, so one frame's pass runs over
// contiguous memory. Entries may be rearranged (Arrange: by place on the map, so
// neighbours on the map are neighbours in memory); each keeps its creation serial,
// and byCreation lists the entries in creation order for the passes whose results
// depend on it. A fighter that leaves becomes a hole; holes are squeezed out between
// passes. Handles name a fighter's entry whatever its index, and carry a generation
// so a stale one is recognised.
//
// transforms[i] is the fighter's own transform, kept so writing it does not walk
// from handle to fighter to object. It is valid exactly
// while alive[i] is set: a fighter leaves the slots when it dies or is switched off,
// and the engine always switches an object off before it destroys it.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/ColliderId.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Fighter;
namespace engine {
class Transform;
}

class FighterSlots {
 public:
  struct Entry {
    engine::Ref<Fighter> fighter;
    engine::Transform* transform = nullptr;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 destination;
    float speed = 0;
    float tolerance = 0;
    float contactRadius = 0;
    engine::LayerMask enemyMask = 0;
    float colliderRadius = 0;
    uint32_t layerBit = 0;  // the collider's layer; 0 without a collider
    uint16_t side = 0;     // 1 << owner
    uint16_t enemies = 0;  // every other side's bit
    engine::ColliderId collider;
  };
  struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
  };

  Handle Add(const Entry& entry);
  // Leaves a hole; a stale handle is ignored.
  void Remove(Handle handle);
  // The entry's index, or -1 when the handle is stale.
  int IndexOf(Handle handle) const;
  Handle HandleAt(int index) const { return {handles[static_cast<size_t>(index)], _generation[handles[static_cast<size_t>(index)]]}; }

  int Size() const { return static_cast<int>(fighters.size()); }
  int LiveCount() const { return Size() - _holes; }
  int Holes() const { return _holes; }
  // Squeezes out the holes, keeping the order.
  void Compact();
  // Puts the entries in `order` (every living index once) in that order; holes go.
  void Arrange(const std::vector<uint32_t>& order);
  void Clear();
  bool CreatedBefore(uint32_t a, uint32_t b) const { return serials[a] < serials[b]; }
  // Puts the living entries among `indices` in creation order, dropping the others.
  void SortByCreation(std::vector<uint32_t>& indices);

  // One element per entry; alive is 0 for a hole.
  std::vector<engine::Ref<Fighter>> fighters;
  std::vector<uint8_t> alive;
  std::vector<engine::Transform*> transforms;
  std::vector<engine::Vec3> positions;
  std::vector<engine::Quat> rotations;
  std::vector<engine::Vec3> destinations;
  std::vector<float> speeds;
  std::vector<float> tolerances;
  std::vector<uint8_t> arrived;
  std::vector<uint8_t> stale;  // moved since its transform was last written
  std::vector<float> contactRadii;
  std::vector<engine::LayerMask> enemyMasks;
  std::vector<float> colliderRadii;
  std::vector<uint32_t> layerBits;
  std::vector<uint16_t> sides;
  std::vector<uint16_t> enemySides;
  std::vector<engine::ColliderId> colliders;
  std::vector<uint32_t> handles;
  std::vector<uint64_t> serials;      // creation order: grows with every Add
  std::vector<uint32_t> byCreation;  // indices in creation order, holes included until squeezed

 private:
  uint32_t TakeHandle();
  template <typename T>
  size_t Squeeze(std::vector<T>& values) const;
  template <typename T>
  void Gather(std::vector<T>& values, const std::vector<uint32_t>& order);
  // byCreation after entries moved: _newIndex[old] is where each went, or -1.
  void Renumber();
  void Truncate(size_t size);

  // One spare array per element type, for Gather.
  std::tuple<std::vector<engine::Ref<Fighter>>, std::vector<uint8_t>, std::vector<engine::Transform*>,
             std::vector<engine::Vec3>, std::vector<engine::Quat>, std::vector<float>, std::vector<uint32_t>,
             std::vector<uint16_t>, std::vector<engine::ColliderId>, std::vector<uint64_t>>
      _spares;
  std::vector<int32_t> _newIndex;
  std::vector<uint8_t> _marks;
  uint64_t _nextSerial = 1;

  std::vector<int32_t> _indexOfHandle;  // -1 for a free handle
  std::vector<uint32_t> _generation;
  std::vector<uint32_t> _freeHandles;
  int _holes = 0;
};
