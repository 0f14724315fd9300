#pragma once
// One cross-section of a path between two buildings.
#include <memory>
#include <vector>

#include "engine/Math.h"

struct PathNode {
  engine::Vec3 Left;
  engine::Vec3 Right;
  engine::Vec3 Center;  // generated paths leave it at zero

  // 0 is the left end, 1 the right end; steps outside are clamped.
  engine::Vec3 GetPointByStep(float step) const {
    float s = step < 0 ? 0 : (step > 1 ? 1 : step);
    return {Left.x + (Right.x - Left.x) * s, Left.y + (Right.y - Left.y) * s,
            Left.z + (Right.z - Left.z) * s};
  }
};

// Paths are shared between a holder, its groups and bot snapshots; never written after creation.
using PathArray = std::shared_ptr<const std::vector<PathNode>>;
