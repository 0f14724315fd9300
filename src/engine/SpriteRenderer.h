#pragma once
// Drawable data: a sprite with a tint. The frontend draws it; headless runs don't.
// Visible while the component is enabled and its object active.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer> {
 public:
  SpriteRenderer() { SetHooks(0); }

  Color color = Color::White();
  std::string sprite;  // sprite name, resolved by the frontend
  std::string material;  // material name, resolved by the frontend; empty: the default one
  int sortingOrder = 0;
  // Drawn size in local units before the transform's scale; zero: the sprite's own
  // size (one unit square for the procedural sprites).
  Vec2 size{};
};

}  // namespace engine
