/*
 * Interpolates through a temporary PathNode, so clamping is shared; an unset end keeps the Vec3
 * default.
 */
#include "battle/PathTransform.h"

#include "battle/PathNode.h"

engine::Vec3 PathTransform::GetPointByStep(float step) const {
  PathNode node;
  if (Left) node.Left = Left->transform().position();
  if (Right) node.Right = Right->transform().position();
  return node.GetPointByStep(step);
}
