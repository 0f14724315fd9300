/*
 * Converts between local and world space by walking the parent chain on every call, with no cached
 * results. Points are scaled, then rotated, then moved; the inverse undoes these steps backwards.
 */
#include "engine/Transform.h"

namespace engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 unrotated = rotation().Inverse() * (world - position());
  // An axis scaled to 0 has no inverse, so it yields 0 instead of an infinity that would spread
  // into positions.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

Vec3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vec3 Transform::lossyScale() const {
  return _parent ? Vec3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vec3 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  // Counts on this transform alone: descendants move in the world too, yet their counts stay the
  // same.
  ++_changes;
}

void Transform::SetRotation(Quat world) {
  _localRotation = _parent ? _parent->rotation().Inverse() * world : world;
  ++_changes;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

}  // namespace engine
