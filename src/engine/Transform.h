#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  Vec3 localPosition() const { return _localPosition; }
  Quat localRotation() const { return _localRotation; }
  Vec3 localScale() const { return _localScale; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; ++_changes; }
  void SetLocalRotation(Quat q) { _localRotation = q; ++_changes; }
  void SetLocalScale(Vec3 s) { _localScale = s; ++_changes; }
  // Counts writes to the local values and changes of parent: equal counts mean the
  // same local placement under the same parent (what a cached world position needs).
  uint32_t changes() const { return _changes; }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return _parent; }
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int i) const { return *_children[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return _children; }
  bool IsChildOf(const Transform& other) const;
  Transform& root();

 private:
  friend class GameObject;
  GameObject* _gameObject;
  Transform* _parent = nullptr;         // mirrors the GameObject ownership tree
  std::vector<Transform*> _children;
  Vec3 _localPosition{};
  Quat _localRotation{};
  Vec3 _localScale = Vec3::One();
  uint32_t _changes = 0;
};

}  // namespace engine
