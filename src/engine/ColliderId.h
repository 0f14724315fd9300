#pragma once
// Names a collider of a Physics2D world: a slot index and the slot's generation, so
// an id kept after its collider was removed is recognised as stale, even when the
// slot holds a new collider.
#include <cstdint>

namespace engine {

struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a collider
  constexpr bool IsNone() const { return generation == 0; }
  constexpr bool operator==(const ColliderId&) const = default;
};

// One bit per layer 0..31.
using LayerMask = uint32_t;
constexpr int LAYER_COUNT = 32;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

}  // namespace engine
