#pragma once
// Editing aid: two scene nodes whose world positions stand for a path node's ends.
#include "engine/GameObject.h"

struct PathTransform {
  engine::Ref<engine::GameObject> Left;
  engine::Ref<engine::GameObject> Right;

  // Same as PathNode::GetPointByStep, on the nodes' current world positions.
  engine::Vec3 GetPointByStep(float step) const;
};
