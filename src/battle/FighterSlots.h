#pragma once
// The movement system's fighters as parallel arrays, in creation order, so one
// frame's pass runs over contiguous memory. A fighter that leaves becomes a hole;
// holes are squeezed out between passes, keeping the order. Handles name a fighter's
// entry whatever its index, and carry a generation so a stale one is recognised.
//
// transforms[i] is the fighter's own transform, kept so writing it does not walk
// from handle to fighter to object. It is valid exactly
// while alive[i] is set: a fighter leaves the slots when it dies or is switched off,
// and the engine always switches an object off before it destroys it.
#include <cstdint>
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
  void Compact();
  void Clear();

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

 private:
  uint32_t TakeHandle();
  template <typename T>
  size_t Squeeze(std::vector<T>& values) const;
  void Truncate(size_t size);

  std::vector<int32_t> _indexOfHandle;  // -1 for a free handle
  std::vector<uint32_t> _generation;
  std::vector<uint32_t> _freeHandles;
  int _holes = 0;
};
