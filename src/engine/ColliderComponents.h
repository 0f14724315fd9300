#pragma once
// Collider components: a collider of the scene's Physics2D that follows its object.
// It exists while the component is active and enabled (SetEnabled(false) takes it out
// of every query), sits on the object's layer and carries the object's InstanceId as
// its user tag. The position is taken from the transform when the collider appears
// and on every LateUpdate; colliders that never move (buildings) can opt out.
// LateUpdate composes the world position again only when a transform up the chain
// was written to or got another parent since the last time (a building standing still
// costs a few comparisons, not the matrix walk).
#include <array>
#include <cstdint>

#include "engine/ColliderId.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics2D;
class Transform;

class Collider2DComponent : public Component {
 public:
  Collider2DComponent() = default;
  Collider2DComponent(const Collider2DComponent& other);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  ColliderId Id() const { return _id; }
  Vec2 offset;
  bool followTransform = true;

 protected:
  virtual ColliderId Create(Physics2D& physics, Vec2 position) = 0;
  Vec2 Position() const;
  float ScaleX() const;
  Vec2 Scale2() const;

 private:
  // One transform of the chain from the object up, as its world position last saw it.
  struct Link {
    const Transform* transform = nullptr;
    uint32_t changes = 0;
  };
  static constexpr int CHAIN_MEMORY = 6;  // deeper chains are composed every time

  bool ChainUnchanged() const;
  void RememberChain();

  ColliderId _id;
  std::array<Link, CHAIN_MEMORY> _chain;
  int _chainLength = 0;  // 0: nothing remembered
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2DComponent> {
 public:
  float radius = 0.5f;  // before the object's scale

 protected:
  ColliderId Create(Physics2D& physics, Vec2 position) override;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2DComponent> {
 public:
  Vec2 size{1, 1};  // before the object's scale

 protected:
  ColliderId Create(Physics2D& physics, Vec2 position) override;
};

}  // namespace engine
